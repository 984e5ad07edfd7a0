#pragma once

#include <vector>

// How often a climate lies in each cell of the chart: Rows rows of 1 degree C
// from the dry bulb the analysis started at (row r covers start + r to
// start + r + 1) by 20 columns of 5 % relative humidity (column j covers
// 5 j % to 5 j + 5 %, column 19 including 100 %), stored row by row: cell
// (r, j) is Cells[r * Columns + j].
//
// Its states:
// - no grid (Rows 0, no cells): nothing analysed yet, or the span refused;
//   Max is then 1.0, the value a chart starts with;
// - hours counted: every cell is its share of the hours counted (the cells
//   sum to 1), and Max is the largest share;
// - no hour counted (a day range of no day, a span the hours all miss):
//   every cell and Max are 0.
struct FrequencyGrid {
    static constexpr int Columns = 20;

    int Rows = 0;
    std::vector<float> Cells;
    float Max = 1.0f;
};
