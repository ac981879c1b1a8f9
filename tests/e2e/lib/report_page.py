"""The browser test's side of the report: the probe that asks the rendered
page where its drawings stand, and the checks on what the browser gave back
(the DOM, a PNG screenshot, a PDF). Standard library only: the PNG is read
with zlib.

  report_page.py probe <report.html> <probe.html>
  report_page.py check <dom.html> <screenshot.png> <print.pdf> <example.out> [<drawings.png>]
  report_page.py header-fits <dom.html>
  report_page.py input <dom.html> <file>     the input the page carries, into the file
  report_page.py rows <dom.html> <table id>  the number of rows of the table's body
  report_page.py page-starts <report.html> <print.txt>  every page starts with a heading or a table's head
"""
import base64
import html.parser
import re
import struct
import sys
import zlib

# Appended to a copy of the report: no script is needed to read the report
# itself. The probe writes what it measured into the page, where the DOM
# dump finds it.
PROBE = """<script>
(function () {
  function box(element) {
    var r = element.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height].map(Math.round).join(' ');
  }
  var lines = ['resources ' + performance.getEntriesByType('resource').length,
               'page ' + document.documentElement.scrollWidth + ' ' + document.documentElement.scrollHeight];
  lines.push('header-sheet ' + box(document.querySelector('.sheet')));
  document.querySelectorAll('table.signatures th, table.signatures td').forEach(function (cell) {
    lines.push('signature-cell ' + box(cell));
  });
  var soils = document.getElementById('case-soils');
  if (soils) lines.push('soils-table ' + box(soils) + ' ' + box(soils.closest('.sheet')));
  var drawings = document.querySelector('svg.drawings');
  if (drawings) lines.push('sheet ' + box(drawings.closest('.sheet')));
  document.querySelectorAll('g.panel').forEach(function (panel) {
    var colours = [];
    panel.querySelectorAll('polyline[stroke], rect[fill]').forEach(function (shape) {
      var colour = shape.getAttribute(shape.tagName == 'polyline' ? 'stroke' : 'fill');
      if (colour != '#fff' && colours.indexOf(colour) < 0) colours.push(colour);
    });
    lines.push('panel ' + panel.id + ' ' + box(panel.querySelector('rect.plot-area')) + ' ' + colours.join(' '));
  });
  // Each value label of a chart against every curve of its panel: the
  // segments of the polylines, in the same user units as the label's box.
  function crosses(box, a, b) {
    var enter = 0, leave = 1, dx = b.x - a.x, dy = b.y - a.y;
    var p = [-dx, dx, -dy, dy], q = [a.x - box.x, box.x + box.width - a.x, a.y - box.y, box.y + box.height - a.y];
    for (var i = 0; i < 4; i++) {
      if (p[i] == 0) { if (q[i] < 0) return false; continue; }
      var t = q[i] / p[i];
      if (p[i] < 0) enter = Math.max(enter, t); else leave = Math.min(leave, t);
      if (enter > leave) return false;
    }
    return true;
  }
  document.querySelectorAll('g.panel text.extreme-value').forEach(function (label) {
    var box = label.getBBox(), crossed = false;
    label.closest('g.panel').querySelectorAll('polyline').forEach(function (curve) {
      for (var i = 1; i < curve.points.numberOfItems; i++)
        crossed = crossed || crosses(box, curve.points.getItem(i - 1), curve.points.getItem(i));
    });
    lines.push('label ' + label.closest('g.panel').id + ' ' + label.textContent + ' ' + (crossed ? 'crossed' : 'clear'));
  });
  // The side of the optimized pile's largest positive moment: left or right
  // of the moment panel's zero line.
  var moment = document.getElementById('panel-moment');
  if (moment) {
    var mark = moment.querySelector('circle.extreme[fill="#1f4e9c"]'), zero = moment.querySelector('line.zero');
    if (mark && zero)
      lines.push('positive-moment ' + (+mark.getAttribute('cx') < +zero.getAttribute('x1') ? 'left' : 'right'));
  }
  var pre = document.createElement('pre');
  pre.id = 'report-probe';
  pre.textContent = lines.join('\\n');
  document.body.appendChild(pre);
})();
</script>
"""


def probe(report, copy):
    page = open(report, encoding='utf-8').read()
    assert page.count('</body>') == 1, 'no single </body> in the report'
    open(copy, 'w', encoding='utf-8').write(page.replace('</body>', PROBE + '</body>'))


def read_png(path, last_row):
    """Width, channels and the rows 0..last_row as bytearrays (8 bits per
    channel, RGB or RGBA, not interlaced: what Chromium writes)."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    position, compressed = 8, []
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, 'unexpected PNG format'
        elif kind == b'IDAT':
            compressed.append(body)
        position += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b''.join(compressed))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(min(height, last_row + 1)):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for x in range(channels, stride):
                line[x] = (line[x] + line[x - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                line[x] = (line[x] + (left + previous[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - channels] if x >= channels else 0
                b = previous[x]
                c = previous[x - channels] if x >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, channels, rows


def write_png(path, channels, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    header = struct.pack('>IIBBBBB', len(rows[0]) // channels, len(rows), 8, 2 if channels == 3 else 6, 0, 0, 0)
    raw = b''.join(b'\x00' + bytes(row) for row in rows)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                  chunk(b'IEND', b''))


def pixels_near(rows, channels, box, colour, distance=60):
    """How many pixels in the box lie within the distance of the colour."""
    left, top, width, height = box
    target = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    count, limit = 0, distance * distance
    for y in range(top + 2, top + height - 2):
        row = rows[y]
        for x in range(left + 2, left + width - 2):
            at = x * channels
            r, g, b = row[at], row[at + 1], row[at + 2]
            if (r - target[0]) ** 2 + (g - target[1]) ** 2 + (b - target[2]) ** 2 <= limit:
                count += 1
    return count


class TableCells(html.parser.HTMLParser):
    """The texts of the td cells of each table with an id, in order."""

    def __init__(self):
        super().__init__()
        self.tables, self.table, self.cell = {}, None, None

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == 'table' and 'id' in attributes:
            self.table = self.tables.setdefault(attributes['id'], [])
        elif tag == 'td' and self.table is not None:
            self.cell = ''

    def handle_endtag(self, tag):
        if tag == 'td' and self.cell is not None:
            self.table.append(self.cell)
            self.cell = None
        elif tag == 'table':
            self.table = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def block_values(transcript):
    """The six values of each of the four result blocks, as the screens
    print them: the text after each label."""
    lines = open(transcript, encoding='latin-1', newline='').read().split('\r\n')
    blocks = []
    for i, line in enumerate(lines):
        if 'SOLUZIONE PER PALO' in line:
            values = [re.match(r'^(.*?(?:: |\.+ ))(.*)$', lines[i + 2 + k]).group(2) for k in range(6)]
            blocks.append(values)
    assert len(blocks) == 4, 'not four result blocks in ' + transcript
    return blocks


def probed(dom_path):
    """The probe's lines, each split into words; None when it did not run."""
    found = re.search(r'<pre id="report-probe">(.*?)</pre>', open(dom_path, encoding='utf-8').read(), re.S)
    return [line.split() for line in found.group(1).strip().split('\n')] if found else None


def header_fits(dom_path):
    """Every cell of the header's signature table inside the first sheet."""
    probe = probed(dom_path)
    if probe is None:
        return ['the probe did not run: no measurements in the DOM']
    sheet = next(tuple(int(v) for v in words[1:]) for words in probe if words[0] == 'header-sheet')
    cells = [tuple(int(v) for v in words[1:]) for words in probe if words[0] == 'signature-cell']
    outside = [cell for cell in cells if cell[0] < sheet[0] or cell[0] + cell[2] > sheet[0] + sheet[2]]
    if not cells or outside:
        return ['signature cells outside the sheet %r: %r' % (sheet, outside or 'no cells')]
    return []


def soils_fit(dom_path):
    """The table of a case file's soils inside its sheet."""
    probe = probed(dom_path)
    if probe is None:
        return ['the probe did not run: no measurements in the DOM']
    found = [tuple(int(v) for v in words[1:]) for words in probe if words[0] == 'soils-table']
    if not found:
        return ['no table of soils']
    left, _, width, _, sheet_left, _, sheet_width, _ = found[0]
    if left < sheet_left or left + width > sheet_left + sheet_width:
        return ['the table of soils (%d to %d) leaves its sheet (%d to %d)' %
                (left, left + width, sheet_left, sheet_left + sheet_width)]
    return []


def check(dom_path, screenshot, pdf, transcript, drawings_png=None):
    problems = []
    dom = open(dom_path, encoding='utf-8').read()
    found = re.search(r'<pre id="report-probe">(.*?)</pre>', dom, re.S)
    if not found:
        return ['the probe did not run: no measurements in the DOM']
    probe = [line.split() for line in found.group(1).strip().split('\n')]
    measured = {words[0]: words[1:] for words in probe if words[0] not in ('panel', 'label')}
    labels = [words[1:] for words in probe if words[0] == 'label']
    panels = [(words[1], tuple(int(v) for v in words[2:6]), words[6:]) for words in probe if words[0] == 'panel']

    # No request at all: the page is whole in itself.
    if measured['resources'] != ['0']:
        problems.append('the page loaded %s resources' % measured['resources'][0])

    # The result blocks' values, cell for cell as the screens print them,
    # and the own extremes beside them.
    cells = TableCells()
    cells.feed(dom)
    blocks = block_values(transcript)
    expected = [blocks[pile][row] for row in range(6) for pile in range(4)]
    if cells.tables.get('block-values') != expected:
        problems.append('block values %r, expected %r' % (cells.tables.get('block-values'), expected))
    extremes = cells.tables.get('own-extremes', [])
    if len(extremes) != 24 or extremes[0] != blocks[0][2]:
        problems.append('own extremes %r: not 24 cells, or the optimized pile\'s largest moment is not %r' %
                        (extremes, blocks[0][2]))

    # Each panel's box holds the colours of what it draws; every pile has a
    # solution in the examples, so the shear and the moment show four.
    expected_curves = {'panel-soil': 1, 'panel-net-pressure': 1, 'panel-shear': 4, 'panel-moment': 4,
                       'panel-elastic-line': 1}
    if sorted(name for name, _, _ in panels) != sorted(expected_curves):
        problems.append('panels %r' % [name for name, _, _ in panels])
    last_row = max(top + height for _, (_, top, _, height), _ in panels) + 1 if panels else 0
    if drawings_png and 'sheet' in measured:
        _, sheet_top, _, sheet_height = (int(v) for v in measured['sheet'])
        last_row = max(last_row, sheet_top + sheet_height)
    width, channels, rows = read_png(screenshot, last_row)
    for name, box, colours in panels:
        if len(colours) < expected_curves.get(name, 0):
            problems.append('%s draws %d colours: %r' % (name, len(colours), colours))
        if box[0] < 0 or box[1] < 0 or box[0] + box[2] > width or box[1] + box[3] > len(rows):
            problems.append('%s lies outside the screenshot: %r' % (name, box))
            continue
        # A curve down the panel makes hundreds of such pixels; the two
        # marks of a pile's extremes alone, some sixty.
        shown = [colour for colour in colours if pixels_near(rows, channels, box, colour) >= 80]
        # The soil column shows at least one of its layers' colours (water
        # may tint the others); a chart shows every curve.
        wanted = 1 if name == 'panel-soil' else len(colours)
        if len(shown) < wanted:
            problems.append('%s: of %r only %r to be seen' % (name, colours, shown))

    # The value labels clear of every curve; the moment on the side of the
    # fibre in tension: a positive moment stretches the excavation's side,
    # the left, and the panel says so.
    if not labels:
        problems.append('no value labels in the moment panel')
    problems.extend('the label %s in %s is crossed by a curve' % (words[1], words[0])
                    for words in labels if words[2] != 'clear')
    if measured.get('positive-moment') != ['left']:
        problems.append('the largest positive moment is drawn on the %r side, not the left' %
                        measured.get('positive-moment'))
    if 'sul lato teso' not in dom:
        problems.append('the moment panel does not say that it is drawn on the side in tension')

    if drawings_png and 'sheet' in measured:
        left, top, box_width, height = (int(v) for v in measured['sheet'])
        write_png(drawings_png, channels,
                  [row[left * channels:(left + box_width) * channels] for row in rows[top:top + height]])

    # The print: a PDF of two A4 pages or more.
    document = open(pdf, 'rb').read()
    pages = [int(n) for n in re.findall(rb'/Count (\d+)', document)]
    if not document.startswith(b'%PDF-') or not pages or max(pages) < 2:
        problems.append('the print is not a PDF of two pages or more')
    else:
        sizes = re.findall(rb'/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]', document)
        if not sizes or any(abs(float(w) - 595.28) > 1.5 or abs(float(h) - 841.89) > 1.5 for w, h in sizes):
            problems.append('the pages are not A4: %r' % sizes[:3])
    return problems


def carried_input(dom_path, path):
    """The bytes of the page's download link (a data: URL in base64)."""
    dom = open(dom_path, encoding='utf-8').read()
    links = re.findall(r'<a download="[^"]*" href="data:text/plain;charset=utf-8;base64,([A-Za-z0-9+/=]*)"', dom)
    assert len(links) == 1, 'not one download link on the page'
    open(path, 'wb').write(base64.b64decode(links[0]))


class Heads(html.parser.HTMLParser):
    """The texts that may start a printed page: each heading, and the first
    head cell of each table, which the browser repeats on every page that a
    long table goes on to."""

    def __init__(self):
        super().__init__()
        self.heads, self.text, self.first_cell = [], None, False

    def handle_starttag(self, tag, attributes):
        if tag in ('h1', 'h2', 'h3'):
            self.text = ''
        elif tag == 'thead':
            self.first_cell = True
        elif tag == 'th' and self.first_cell:
            self.text, self.first_cell = '', False

    def handle_endtag(self, tag):
        if tag in ('h1', 'h2', 'h3', 'th') and self.text is not None:
            if self.text.split():
                self.heads.append(' '.join(self.text.split()))
            self.text = None

    def handle_data(self, data):
        if self.text is not None:
            self.text += data


def page_starts(report, layout_text):
    """Every printed page starts with a heading of the report or with the
    repeated head of a table: none holds only the tail of a part whose
    beginning is on the page before. layout_text is pdftotext -layout's."""
    heads = Heads()
    heads.feed(open(report, encoding='utf-8').read())
    problems = []
    for number, page in enumerate(open(layout_text, encoding='utf-8').read().split('\f'), 1):
        lines = [' '.join(line.split()) for line in page.split('\n') if line.strip()]
        if lines and not any(lines[0].startswith(head) for head in heads.heads):
            problems.append('page %d starts with the tail of a part: %r' % (number, lines[0][:100]))
    return problems


def body_rows(dom_path, table):
    dom = open(dom_path, encoding='utf-8').read()
    found = re.search(r'<table[^>]* id="%s".*?<tbody>(.*?)</tbody>' % re.escape(table), dom, re.S)
    return found.group(1).count('<tr>') if found else 0


if __name__ == '__main__':
    if sys.argv[1] == 'probe':
        probe(*sys.argv[2:4])
    elif sys.argv[1] == 'input':
        carried_input(*sys.argv[2:4])
    elif sys.argv[1] == 'rows':
        print(body_rows(*sys.argv[2:4]))
    elif sys.argv[1] == 'page-starts':
        problems = page_starts(*sys.argv[2:4])
        for problem in problems:
            print(problem, file=sys.stderr)
        sys.exit(1 if problems else 0)
    else:
        if sys.argv[1] == 'header-fits':
            problems = header_fits(sys.argv[2])
        elif sys.argv[1] == 'soils-fit':
            problems = soils_fit(sys.argv[2])
        else:
            problems = check(*sys.argv[2:])
        for problem in problems:
            print(problem, file=sys.stderr)
        sys.exit(1 if problems else 0)
