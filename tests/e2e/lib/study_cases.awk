# Case lines for the tests of --batch: plausible walls and odd answers,
# every one a whole case that the dialogue takes as it is. Use:
#   awk -v cases=300 -v seed=1 -f study_cases.awk
# The numbers come from a generator of their own (Park and Miller's
# minimal standard, exact in awk's doubles), so that every awk gives the
# same lines.
function random() {
    state = (state * 16807) % 2147483647
    return state / 2147483647
}
function uniform(low, high) { return sprintf("%.3f", low + (high - low) * random()) }
function pick(n, list,    items) { split(list, items, " "); return items[1 + int(random() * n)] }

# An answer: mostly a plausible value in the range, now and then written in
# another syntax of the field reader, or an odd value.
function answer(low, high,    r, v) {
    r = random()
    v = uniform(low, high)
    if (r < 0.90) return v
    if (r < 0.92) return "\"" v "\""
    if (r < 0.94) return sprintf("%.2fD0", v)
    if (r < 0.95) return sprintf("&H%X", int(v))
    if (r < 0.96) return "+" v
    if (r < 0.97) return "1234567890123456789" int(v)  # 19 digits and more: a real
    return pick(6, "0 -0 nan. 1e39 -1e39 0.0001")
}

# The layer count as typed, and the layers the data entry then asks for.
function layerCount(    r) {
    r = random()
    if (r < 0.70) { asked = 2 + int(random() * 3); return asked }
    split("2.5 3.5 1.25 25 1e39 0 -2 nan. 20 &H3", counts, " ")
    split("2   3   1    20 20   0 0  0    20 3", asks, " ")
    r = 1 + int(random() * 10)
    asked = asks[r]
    return counts[r]
}

# A separator between fields: mostly a blank.
function separator(    r) {
    r = random()
    if (r < 0.85) return " "
    if (r < 0.92) return ","
    if (r < 0.96) return "\t"
    return " , "
}

BEGIN {
    state = seed > 0 ? seed : 1
    for (c = 1; c <= cases; c++) {
        line = answer(0.5, 3) separator() answer(4, 16) separator() answer(4, 16) separator() answer(4, 16)
        line = line separator() layerCount()
        for (i = 1; i <= asked; i++) {
            thickness = random() < 0.1 ? pick(3, "0.001 0 -1") : answer(2, 12)
            passive = i == 1 && random() < 0.5 ? 0 : answer(2, 5)
            line = line separator() thickness separator() answer(0, 20) separator() answer(0.2, 0.5) separator() passive
            line = line separator() answer(15, 19) separator() answer(19, 21) separator() answer(0, 30)
            line = line separator() answer(15, 19) separator() answer(19, 21) separator() answer(0, 30)
        }
        if (random() < 0.05) line = "  " line "\r"  # leading blanks, a CR LF line end
        print line
    }
}
