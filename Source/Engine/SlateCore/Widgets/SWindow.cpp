/*
 * Stores a window's new position and counts the move before running the two handlers in order, so
 * both can read the updated state.
 */
#include "Widgets/SWindow.h"

void SWindow::MoveWindowTo(FVector2D NewPosition)
{
	Position = NewPosition;
	++MoveCount;
	OnWindowMoved.ExecuteIfBound(AsShared());
	OnPostWindowMoved.ExecuteIfBound(AsShared());
}

FSlateRect SWindow::GetRectInScreen() const
{
	FSlateRect Rect;
	Rect.Left = Position.X;
	Rect.Top = Position.Y;
	Rect.Right = Position.X + Size.X;
	Rect.Bottom = Position.Y + Size.Y;
	return Rect;
}
