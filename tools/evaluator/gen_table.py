#!/usr/bin/env python3
"""Builds the LALR(1) parse table of the formula evaluator.

    gen_table.py OUTPUT           writes the table header
    gen_table.py --check OUTPUT   exits 1 when OUTPUT differs from what would be written

The grammar below is the whole language of typed formulas. The table uses
default reductions: a state that holds a completed production reduces it on
every token it cannot shift, so a wrong token is caught only in the next state
that must shift. The generator stops with an error if the grammar is not
LALR(1) or if a state would hold two completed productions.
"""

import sys

# Terminal symbols, by the token kind the scanner returns for them. Kind 9 is
# unused; ":" and the bad token have no rule, so only default reductions ever
# act on them.
TERMINALS = {
    "+": 0, "-": 1, "*": 2, "/": 3, "^": 4, ":": 5, "(": 6, ")": 7,
    "operand": 8, "function": 10, "$": 11, "bad": 12,
}
TOKEN_COLUMNS = 13
NONTERMINALS = ["E", "T", "F", "S", "P"]

# Production 0 is the augmented start; the others are numbered as the
# evaluator's Reduce computes them.
PRODUCTIONS = [
    ("E'", ["E"]),
    ("E", ["E", "+", "T"]),
    ("E", ["E", "-", "T"]),
    ("E", ["T"]),
    ("T", ["T", "*", "F"]),
    ("T", ["T", "/", "F"]),
    ("T", ["F"]),
    ("F", ["S", "^", "F"]),
    ("F", ["S"]),
    ("S", ["-", "P"]),
    ("S", ["P"]),
    ("P", ["(", "E", ")"]),
    ("P", ["operand"]),
    ("P", ["function", "(", "E", ")"]),
]

SYMBOL_ORDER = ["E", "T", "F", "S", "P", "+", "-", "*", "/", "^", ":", "(", ")",
                "operand", "function", "$", "bad"]


def is_terminal(symbol):
    return symbol in TERMINALS


def first_sets():
    first = {n: set() for n in NONTERMINALS + ["E'"]}
    changed = True
    while changed:
        changed = False
        for lhs, rhs in PRODUCTIONS:
            head = rhs[0]  # no empty productions
            add = {head} if is_terminal(head) else first[head]
            if not add <= first[lhs]:
                first[lhs] |= add
                changed = True
    return first


FIRST = first_sets()


def first_of(symbols):
    head = symbols[0]
    return {head} if is_terminal(head) else FIRST[head]


def closure(items):
    """LR(1) closure; items are (production, dot, lookahead)."""
    result = set(items)
    work = list(items)
    while work:
        p, dot, la = work.pop()
        rhs = PRODUCTIONS[p][1]
        if dot >= len(rhs) or is_terminal(rhs[dot]):
            continue
        follow = first_of(rhs[dot + 1:] + [la]) if dot + 1 < len(rhs) else {la}
        for q, (lhs, _) in enumerate(PRODUCTIONS):
            if lhs != rhs[dot]:
                continue
            for b in follow:
                item = (q, 0, b)
                if item not in result:
                    result.add(item)
                    work.append(item)
    return frozenset(result)


def goto(items, symbol):
    moved = {(p, d + 1, la) for p, d, la in items
             if d < len(PRODUCTIONS[p][1]) and PRODUCTIONS[p][1][d] == symbol}
    return closure(moved) if moved else None


def core(items):
    return frozenset((p, d) for p, d, _ in items)


def lalr_states():
    """Canonical LR(1) states merged by core, numbered in breadth-first order."""
    start = closure({(0, 0, "$")})
    cores = [core(start)]
    merged = {cores[0]: set(start)}
    transitions = {}
    queue = [start]
    seen = {start}
    while queue:
        state = queue.pop(0)
        for symbol in SYMBOL_ORDER:
            target = goto(state, symbol)
            if target is None:
                continue
            c = core(target)
            if c not in merged:
                merged[c] = set()
                cores.append(c)
            merged[c] |= target
            transitions[(core(state), symbol)] = c
            if target not in seen:
                seen.add(target)
                queue.append(target)
    number = {c: i for i, c in enumerate(cores)}
    states = [merged[c] for c in cores]
    edges = {(number[a], s): number[b] for (a, s), b in transitions.items()}
    return states, edges


def build_table():
    states, edges = lalr_states()
    action = [[0] * TOKEN_COLUMNS for _ in states]
    goto_table = [[0] * len(NONTERMINALS) for _ in states]
    defaults = [0] * len(states)
    accept = "accept"
    for i, items in enumerate(states):
        for (src, symbol), dst in edges.items():
            if src != i:
                continue
            if is_terminal(symbol):
                action[i][TERMINALS[symbol]] = dst
            else:
                goto_table[i][NONTERMINALS.index(symbol)] = dst
        completed = {p for p, d, _ in items if d == len(PRODUCTIONS[p][1])}
        if 0 in completed:
            if action[i][TERMINALS["$"]]:
                raise SystemExit("conflict on the end of the text")
            action[i][TERMINALS["$"]] = accept
            completed.discard(0)
        if len(completed) > 1:
            raise SystemExit(f"state {i}: reduce/reduce conflict {sorted(completed)}")
        if completed:
            p = completed.pop()
            # LALR(1) check: no shift may share a lookahead of the reduction.
            for _, d, la in (it for it in items if it[0] == p and it[1] == len(PRODUCTIONS[p][1])):
                if action[i][TERMINALS[la]] != 0:
                    raise SystemExit(f"state {i}: shift/reduce conflict on {la}")
            defaults[i] = p
            for column in range(TOKEN_COLUMNS):
                if action[i][column] == 0:
                    action[i][column] = -p
    return states, action, goto_table, defaults


def describe(items):
    kernel = sorted({(p, d) for p, d, _ in items if d > 0 or p == 0})
    parts = []
    for p, d in kernel:
        lhs, rhs = PRODUCTIONS[p]
        parts.append(lhs + " ->" + "".join(" " + s for s in rhs[:d]) + " ." +
                     "".join(" " + s for s in rhs[d:]))
    return "; ".join(parts)


def render():
    states, action, goto_table, defaults = build_table()
    accept_code = 127
    out = []
    w = out.append
    w("#pragma once")
    w("")
    w("// Generated by tools/evaluator/gen_table.py; do not edit. Regenerate with")
    w("//   python3 tools/evaluator/gen_table.py util/formula_table.h")
    w("//")
    w("// LALR(1) table of the formula grammar with default reductions:")
    for p, (lhs, rhs) in enumerate(PRODUCTIONS):
        if p:
            w(f"//   {p:2d}  {lhs} -> {' '.join(rhs)}")
    w("// Action entries: a positive number shifts to that state, a negative one")
    w("// reduces that production, FormulaAccept accepts, 0 is an error. Columns are")
    w("// the scanner's token kinds; goto columns are E, T, F, S, P.")
    w("")
    w("#include <cstdint>")
    w("")
    w("// clang-format off")
    w(f"constexpr int FormulaStateCount = {len(states)};")
    w(f"constexpr int FormulaTokenColumns = {TOKEN_COLUMNS};")
    w(f"constexpr int FormulaNonterminals = {len(NONTERMINALS)};")
    w(f"constexpr int8_t FormulaAccept = {accept_code};")
    w("")
    w("struct FormulaProduction {")
    w("    uint8_t Left;    // E 0, T 1, F 2, S 3, P 4")
    w("    uint8_t Length;  // symbols on the right-hand side")
    w("};")
    w("")
    w(f"constexpr FormulaProduction FormulaProductions[{len(PRODUCTIONS)}] = {{")
    w("    {0, 1},  // start: E")
    for lhs, rhs in PRODUCTIONS[1:]:
        w(f"    {{{NONTERMINALS.index(lhs)}, {len(rhs)}}},  // {lhs} -> {' '.join(rhs)}")
    w("};")
    w("")
    w("// Columns: +  -  *  /  ^  :  (  )  operand  -  function  end  bad")
    w("constexpr int8_t FormulaAction[FormulaStateCount][FormulaTokenColumns] = {")
    for i, row in enumerate(action):
        cells = ", ".join("FormulaAccept" if v == "accept" else f"{v:3d}" for v in row)
        w(f"    {{{cells}}},  // {i}: {describe(states[i])}")
    w("};")
    w("")
    w("constexpr uint8_t FormulaGoto[FormulaStateCount][FormulaNonterminals] = {")
    for i, row in enumerate(goto_table):
        w(f"    {{{', '.join(f'{v:2d}' for v in row)}}},  // {i}")
    w("};")
    w("// clang-format on")
    w("")
    return "\n".join(out)


def main(argv):
    check = len(argv) == 3 and argv[1] == "--check"
    if len(argv) != 2 and not check:
        print(__doc__)
        return 2
    path = argv[-1]
    text = render()
    if check:
        with open(path, encoding="utf-8") as f:
            current = f.read()
        if current != text:
            print(f"{path} is out of date: regenerate it with {argv[0]} {path}")
            return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
