"""The browser test's side of a study's page (palancola --batch
--study-report): the probe that asks the rendered page for its drawings, and
the checks of what the browser gave back (the DOM, a PNG screenshot, a PDF)
against the study's own rows, the CSV it wrote. Standard library only.

  study_page.py probe <page.html> <probe.html>
  study_page.py check <dom.html> <screenshot.png> <print.pdf> <rows.csv> curves|distributions
"""
import csv
import math
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report_page import pixels_near, read_png  # noqa: E402

# Appended to a copy of the page: the page itself has no script. The probe
# writes what the browser made of the drawings into the page, where the DOM
# dump finds it: every point as the browser parsed it, in the units of the
# chart's own viewBox.
PROBE = """<script>
(function () {
  function box(element) {
    var r = element.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height].map(Math.round).join(' ');
  }
  function numbers(element, names) {
    return names.map(function (name) { return element[name].baseVal.value; }).join(' ');
  }
  function points(line) {
    var out = [];
    for (var i = 0; i < line.points.numberOfItems; i++) {
      var p = line.points.getItem(i);
      out.push(p.x + ',' + p.y);
    }
    return out.join(' ');
  }
  var lines = ['resources ' + performance.getEntriesByType('resource').length,
               'page ' + document.documentElement.scrollWidth + ' ' + document.documentElement.scrollHeight];
  document.querySelectorAll('g.panel').forEach(function (panel) {
    var colours = [];
    panel.querySelectorAll('polyline[stroke]').forEach(function (line) {
      var colour = line.getAttribute('stroke');
      if (colours.indexOf(colour) < 0) colours.push(colour);
    });
    lines.push('panel ' + panel.id + ' ' + box(panel.querySelector('rect.plot-area')) + ' ' + colours.join(' '));
    lines.push('axes ' + panel.id + ' ' + panel.dataset.x + ' ' + panel.dataset.y);
    panel.querySelectorAll('polyline.curve').forEach(function (line) {
      lines.push('curve ' + panel.id + ' ' + (line.dataset.curve || '-') + ' ' + points(line));
    });
    panel.querySelectorAll('polyline.cumulative').forEach(function (line) {
      lines.push('cumulative ' + panel.id + ' ' + points(line));
    });
    panel.querySelectorAll('line.percentile').forEach(function (line) {
      lines.push('percentile ' + panel.id + ' ' + line.dataset.p + ' ' + numbers(line, ['x1']));
    });
    panel.querySelectorAll('line.limit').forEach(function (line) {
      lines.push('limit ' + panel.id + ' ' + numbers(line, ['x1', 'y1', 'x2', 'y2']));
    });
    panel.querySelectorAll('rect.bar, rect.not-ok').forEach(function (rect) {
      lines.push(rect.getAttribute('class') + ' ' + panel.id + ' ' + numbers(rect, ['x', 'y', 'width', 'height']));
    });
  });
  document.querySelectorAll('figure.study-chart').forEach(function (figure) {
    var d = figure.dataset;
    lines.push('figure ' + figure.querySelector('g.panel').id + ' ' +
               [d.drawn, d.errors, d.noDesign, d.notChecked, d.noKey].join(' '));
  });
  var pre = document.createElement('pre');
  pre.id = 'study-probe';
  pre.textContent = lines.join('\\n');
  document.body.appendChild(pre);
})();
</script>
"""

PILE_COLUMNS = ['optimized_length_m', 'optimized_anchor_force_kN', 'optimized_max_moment_kNm']
# The design's outputs, each with the status of its check.
DESIGN_COLUMNS = {
    'design_length_m': 'design_length_status',
    'design_anchor_axial_design_kN': 'design_anchor_status',
    'design_moment_kNm': 'design_moment_status',
    'design_length_utilisation': 'design_length_status',
    'design_anchor_utilisation': 'design_anchor_status',
    'design_moment_utilisation': 'design_moment_status',
    'design_shear_utilisation': 'design_shear_status',
    'design_heave_utilisation': 'design_heave_status',
}
STATUSES = sorted(set(DESIGN_COLUMNS.values()))
TOLERANCE = 0.006  # in the units of a chart: its numbers have two decimals


def probe(page, copy):
    text = open(page, encoding='utf-8').read()
    assert text.count('</body>') == 1, 'no single </body> in the page'
    open(copy, 'w', encoding='utf-8').write(text.replace('</body>', PROBE + '</body>'))


def single(value):
    """The value as the page keeps it: the nearest float."""
    return struct.unpack('f', struct.pack('f', value))[0]


def number(cell):
    try:
        return float(cell.strip())
    except ValueError:
        return None


class Axes:
    """A chart's two axes, from its data-x and data-y: left right low high,
    bottom top low high."""

    def __init__(self, words):
        self.left, self.right, self.x_low, self.x_high, self.bottom, self.top, self.y_low, self.y_high = \
            (float(w) for w in words)

    def x(self, value):
        return self.left + (value - self.x_low) / (self.x_high - self.x_low) * (self.right - self.left)

    def y(self, value):
        return self.bottom - (value - self.y_low) / (self.y_high - self.y_low) * (self.bottom - self.top)

    def x_value(self, x):
        return self.x_low + (x - self.left) / (self.right - self.left) * (self.x_high - self.x_low)

    def x_tolerance(self):
        return TOLERANCE * (self.x_high - self.x_low) / (self.right - self.left)


class Study:
    def __init__(self, rows_path):
        with open(rows_path, newline='') as rows:
            reader = csv.reader(rows)
            self.header = next(reader)
            self.rows = [dict(zip(self.header, row)) for row in reader]
        self.keys = self.header[:self.header.index('line')]
        self.design = 'design_length_m' in self.header
        self.columns = list(DESIGN_COLUMNS) if self.design else PILE_COLUMNS

    def value(self, row, column):
        """The value the page draws, or why it leaves it out."""
        if row['error']:
            return None, 'errors'
        if row[column] == '':
            return None, 'notChecked'
        value = float(row[column])
        pile = any(w.startswith('optimized:') for w in row['warnings'].split(';'))
        if not math.isfinite(value) or (pile and not self.design):
            return None, 'noDesign'
        return value, 'drawn'

    def not_ok(self, row, statuses=STATUSES):
        return not row['error'] and any(row[s] == 'NON OK' for s in statuses)


def read_probe(dom):
    found = re.search(r'<pre id="study-probe">(.*?)</pre>', dom, re.S)
    return [line.split() for line in found.group(1).strip().split('\n')] if found else None


def points(words):
    return [tuple(float(v) for v in word.split(',')) for word in words]


def check_header(dom, study, problems):
    """The summary: the count of cases, of error rows and of warnings."""
    expected = {'Casi': len(study.rows), 'Righe con errore': sum(1 for r in study.rows if r['error']),
                'Casi con avvisi': sum(1 for r in study.rows if not r['error'] and r['warnings'])}
    for label, count in expected.items():
        found = re.search(r'<th>%s</th><td>(\d+)</td>' % label, dom)
        if not found or int(found.group(1)) != count:
            problems.append('%s: %s on the page, %d in the rows' % (label, found and found.group(1), count))
    for key in study.keys:
        if '<code>%s</code>: da ' % key not in dom:
            problems.append('the key %s and its range are not in the header' % key)


def check_counts(study, column, counts, on_curve, problems):
    """The figure's counts of what it draws and leaves out."""
    expected = dict.fromkeys(['drawn', 'errors', 'noDesign', 'notChecked', 'noKey'], 0)
    for row in study.rows:
        _, why = study.value(row, column)
        if why == 'drawn' and not on_curve(row):
            why = 'noKey'
        expected[why] += 1
    got = dict(zip(['drawn', 'errors', 'noDesign', 'notChecked', 'noKey'], (int(c) for c in counts)))
    if got != expected:
        problems.append('%s counts %r, the rows %r' % (column, got, expected))


def check_curves(probe, study, problems):
    two = len(study.keys) == 2

    def curve_of(row):
        x = number(row[study.keys[0]])
        parameter = number(row[study.keys[1]]) if two else None
        return None if x is None or (two and parameter is None) else (parameter, x)

    for column in study.columns:
        panel = 'chart-' + column
        axes = Axes(next(w[2:] for w in probe if w[0] == 'axes' and w[1] == panel))
        drawn = [w[2:] for w in probe if w[0] == 'curve' and w[1] == panel]
        # The rows of each curve in the order of the study, broken where a
        # value is left out.
        curves = {}
        for row in study.rows:
            at = curve_of(row)
            if at is None:
                continue
            runs = curves.setdefault(at[0], [[]])
            value, _ = study.value(row, column)
            if value is None:
                if runs[-1]:
                    runs.append([])
                continue
            runs[-1].append((axes.x(at[1]), axes.y(single(value))))
        for parameter, runs in curves.items():
            runs = [run for run in runs if run]
            lines = [points(w[1:]) for w in drawn if (w[0] == '-' if not two else number(w[0]) == parameter)]
            if [len(r) for r in runs] != [len(l) for l in lines]:
                problems.append('%s, curve %s: polylines of %r points, the rows %r' %
                                (panel, parameter, [len(l) for l in lines], [len(r) for r in runs]))
                continue
            for run, line in zip(runs, lines):
                for (ex, ey), (gx, gy) in zip(run, line):
                    if abs(ex - gx) > TOLERANCE or abs(ey - gy) > TOLERANCE:
                        problems.append('%s, curve %s: a point at %.3f,%.3f, the row at %.3f,%.3f' %
                                        (panel, parameter, gx, gy, ex, ey))
                        break
        counts = next(w[2:] for w in probe if w[0] == 'figure' and w[1] == panel)
        check_counts(study, column, counts, lambda row: curve_of(row) is not None, problems)
        check_limit(probe, panel, axes, column, problems, along_x=False)
        if study.design and not two:
            check_stretches(probe, panel, axes, study, curve_of, problems)


def check_limit(probe, panel, axes, column, problems, along_x):
    """A utilisation's limit 1 across its chart."""
    limits = [[float(v) for v in w[2:]] for w in probe if w[0] == 'limit' and w[1] == panel]
    if not column.endswith('_utilisation'):
        if limits:
            problems.append('%s: a limit 1 on a value that is no utilisation' % panel)
        return
    at = axes.x(1) if along_x else axes.y(1)
    if len(limits) != 1 or any(abs(v - at) > TOLERANCE for v in (limits[0][0::2] if along_x else limits[0][1::2])):
        problems.append('%s: the limit 1 at %r, not at %.2f' % (panel, limits, at))


def check_stretches(probe, panel, axes, study, curve_of, problems):
    """A sweep of one key: the stretches shaded NON OK hold every case that
    is NON OK, and no other."""
    full = axes.bottom - axes.top
    stretches = [(x, x + width) for x, y, width, height in
                 ([float(v) for v in w[2:]] for w in probe if w[0] == 'not-ok' and w[1] == panel)
                 if abs(y - axes.top) < TOLERANCE and abs(height - full) < TOLERANCE]
    cases = [(axes.x(curve_of(row)[1]), study.not_ok(row)) for row in study.rows
             if not row['error'] and curve_of(row) is not None]
    if not any(bad for _, bad in cases):
        problems.append('%s: no case NON OK, the sweep shows nothing shaded' % panel)
    for x, bad in cases:
        inside = any(a - TOLERANCE <= x <= b + TOLERANCE for a, b in stretches)
        if inside != bad:
            problems.append('%s: the case at x %.2f is %s, %s' %
                            (panel, x, 'NON OK' if bad else 'not NON OK', 'shaded' if inside else 'not shaded'))


def nearest_rank(values, p):
    k = max(1, math.ceil(p * len(values) - 1e-9))
    return values[min(k, len(values)) - 1]


def decimals(column):
    return 3 if column.endswith(('_m', '_utilisation')) else 2


def check_distributions(dom, probe, study, problems):
    for column in study.columns:
        panel = 'chart-' + column
        axes = Axes(next(w[2:] for w in probe if w[0] == 'axes' and w[1] == panel))
        values = sorted(single(v) for v, _ in (study.value(r, column) for r in study.rows) if v is not None)
        counts = next(w[2:] for w in probe if w[0] == 'figure' and w[1] == panel)
        check_counts(study, column, counts, lambda row: True, problems)
        check_limit(probe, panel, axes, column, problems, along_x=True)
        n = len(values)
        if n == 0:
            continue
        delta = axes.x_tolerance()

        # The percentiles, at the nearest rank, in the drawing and in the table.
        lines = {float(w[2]): float(w[3]) for w in probe if w[0] == 'percentile' and w[1] == panel}
        texts = []
        for p in (0.05, 0.50, 0.95):
            expected = nearest_rank(values, p)
            if p not in lines or abs(lines[p] - axes.x(expected)) > TOLERANCE:
                problems.append('%s: the %g percentile at x %r, the rows give %.2f' %
                                (panel, p, lines.get(p), axes.x(expected)))
            texts.append('%.*f' % (decimals(column), expected))
        row = re.search(r'<tr><th>[^<]*</th><td class="number">(\d+)</td>' +
                        r'<td class="number">([^<]*)</td>' * 3, table_row(dom, panel) or '')
        if not row or int(row.group(1)) != n or list(row.groups()[1:]) != texts:
            problems.append('%s: the table says %r, the rows give %d cases and %r' %
                            (panel, row and row.groups(), n, texts))

        # The empirical distribution: each point (v, k/n) between the shares
        # of the values below v and up to v.
        cumulative = points(next(w[2:] for w in probe if w[0] == 'cumulative' and w[1] == panel))
        if len(cumulative) != min(n, 500):
            problems.append('%s: %d points of the distribution for %d values' % (panel, len(cumulative), n))
        height = axes.bottom - axes.top
        for x, y in cumulative:
            value, share = axes.x_value(x), (axes.bottom - y) / height
            below = sum(1 for v in values if v < value - delta) / n
            up_to = sum(1 for v in values if v <= value + delta) / n
            if not (below - TOLERANCE / height <= share <= up_to + TOLERANCE / height):
                problems.append('%s: the distribution at %.4f is %.4f, the rows %.4f to %.4f' %
                                (panel, value, share, below, up_to))
                break
        if cumulative and abs((axes.bottom - cumulative[-1][1]) / height - 1) > 1e-3:
            problems.append('%s: the distribution does not end at 1' % panel)

        # The histogram: its bars hold every value drawn, each the values
        # of its bin but for those on an edge.
        bars = [[float(v) for v in w[2:]] for w in probe if w[0] == 'bar' and w[1] == panel]
        total = 0
        for x, y, width, bar_height in bars:
            count = bar_height / height * (axes.y_high - axes.y_low)
            if abs(count - round(count)) > 0.02:
                problems.append('%s: a bar %.3f cases high' % (panel, count))
            low, high = axes.x_value(x), axes.x_value(x + width)
            inside = sum(1 for v in values if low + delta <= v < high - delta)
            edges = sum(1 for v in values if abs(v - low) <= delta or abs(v - high) <= delta)
            if not inside <= round(count) <= inside + edges:
                problems.append('%s: a bar of %d cases from %.4f to %.4f, the rows %d (and %d on its edges)' %
                                (panel, round(count), low, high, inside, edges))
            total += round(count)
        if total != n:
            problems.append('%s: the bars hold %d cases of %d' % (panel, total, n))

        # The share of the cases NON OK, in the caption.
        if study.design:
            bad = sum(1 for r in study.rows if study.not_ok(r, [DESIGN_COLUMNS[column]]))
            good = sum(1 for r in study.rows if not r['error'])
            caption = caption_of(dom, panel)
            if 'NON OK: %d dei %d casi senza errore' % (bad, good) not in caption:
                problems.append('%s: the caption %r, the rows %d NON OK of %d' % (panel, caption, bad, good))


def table_row(dom, panel):
    """The row of the table of percentiles of the chart's output, by the
    chart's title."""
    title = re.search(r'id="%s"' % re.escape(panel), dom)
    label = re.findall(r'aria-label="([^"]*)"', dom[:title.start()]) if title else []
    if not label:
        return None
    found = re.search(r'<tr><th>%s</th>.*?</tr>' % re.escape(label[-1]), dom)
    return found.group(0) if found else None


def caption_of(dom, panel):
    at = dom.find('id="%s"' % panel)
    found = re.search(r'<figcaption>(.*?)</figcaption>', dom[at:], re.S) if at >= 0 else None
    return found.group(1) if found else ''


def check(dom_path, screenshot, pdf, rows_path, kind):
    problems = []
    dom = open(dom_path, encoding='utf-8').read()
    probe = read_probe(dom)
    if probe is None:
        return ['the probe did not run: no measurements in the DOM']
    study = Study(rows_path)
    resources = next(w[1] for w in probe if w[0] == 'resources')
    if resources != '0':
        problems.append('the page loaded %s resources' % resources)
    panels = [(w[1], tuple(int(v) for v in w[2:6]), w[6:]) for w in probe if w[0] == 'panel']
    if [name for name, _, _ in panels] != ['chart-' + c for c in study.columns]:
        problems.append('charts %r, not those of %r' % ([name for name, _, _ in panels], study.columns))
    check_header(dom, study, problems)
    if kind == 'curves':
        if 'Curve dello studio' not in dom:
            problems.append('the page does not draw curves')
        check_curves(probe, study, problems)
    else:
        if 'Distribuzioni sui casi' not in dom:
            problems.append('the page does not draw distributions')
        check_distributions(dom, probe, study, problems)

    # The curves on the screen: a chart that draws shows a colour of its
    # own (curves of equal values lie one over the other), and every
    # colour is seen in some chart.
    last_row = max(top + height for _, (_, top, _, height), _ in panels) + 1 if panels else 0
    width, channels, rows = read_png(screenshot, last_row)
    seen = set()
    for name, box, colours in panels:
        if box[0] < 0 or box[1] < 0 or box[0] + box[2] > width or box[1] + box[3] > len(rows):
            problems.append('%s lies outside the screenshot: %r' % (name, box))
            continue
        shown = [colour for colour in colours if pixels_near(rows, channels, box, colour) >= 40]
        if colours and not shown:
            problems.append('%s: none of %r to be seen' % (name, colours))
        seen.update(shown)
    every = set(c for _, _, colours in panels for c in colours)
    if seen != every:
        problems.append('the colours %r are seen in no chart' % sorted(every - seen))

    # The print: A4 pages.
    document = open(pdf, 'rb').read()
    sizes = re.findall(rb'/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]', document)
    if not document.startswith(b'%PDF-') or not sizes or \
            any(abs(float(w) - 595.28) > 1.5 or abs(float(h) - 841.89) > 1.5 for w, h in sizes):
        problems.append('the print is not a PDF of A4 pages: %r' % sizes[:3])
    return problems


if __name__ == '__main__':
    if sys.argv[1] == 'probe':
        probe(*sys.argv[2:4])
    else:
        found = check(*sys.argv[2:])
        for problem in found:
            print(problem, file=sys.stderr)
        sys.exit(1 if found else 0)
