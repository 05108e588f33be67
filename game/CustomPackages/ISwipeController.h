#pragma once

// Receives the horizontal drags of a SwipeController on the same object.
class ISwipeController
{
public:
    virtual ~ISwipeController() = default;
    virtual void OnStartMove(float _Pos) = 0;
    // The drag since the last call, already scaled by the controller's sensitivity.
    virtual void OnMove(float _Offset) = 0;
    virtual void OnEndMove(float _Pos) = 0;
};
