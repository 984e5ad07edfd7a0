#pragma once

#include "draw/geometry.h"

// The chart's chain of up to 24 nodes: chart points (dry bulb in degrees C,
// moisture content in g/kg) that mark a sequence of air states or a process,
// drawn as a polyline with numbered square markers. One node is current: the
// arrow keys, drags, Insert and Delete act on it.
//
// Current is not always a valid index (Delete leaves it alone, the node
// editor sets it directly), so every operation that uses it asks IsValid
// first. Entries from Count on hold no node and keep what they last held.
//
// The operations have no pointer back to their owner: they reach the global
// Chart for the cursor point, the line width and point normalisation, and
// draw through the global Draw2D.
class NodeList {
  public:
    static constexpr int MaxNodes = 24;

    int Count;                 // 0 .. MaxNodes
    FloatPoint Node[MaxNodes]; // chain order
    int Current;               // -1 at construction

    constexpr NodeList() : Count(0), Node{}, Current(-1) {}

    int IsValid(int index) const;              // 1 when 0 <= index < Count
    FloatPoint GetNode(int index) const;       // (0, 0) for an invalid index
    void SetNode(int index, FloatPoint point); // only a finite point, at a valid index
    int Add();                                 // appends the cursor point; 0 when full
    int AddAt(FloatPoint point);               // always 1; drops the point when full or not finite
    int Insert();                              // duplicates the current node after itself
    int Delete();                              // removes the current node
    int Select(int index);                     // moves the inverted marker; always 1
    int HitTest(int x, int y);                 // pixels: a node, Current, or -1
    int MoveCurrent(FloatPoint point);         // world point, redrawn in XOR
    int MoveCurrentTo(int x, int y);           // pixels, snapped
    int Draw();                                // 0 when the list is empty
};
