/*
 * Stores a changed size before broadcasting, so handlers already read the new one.
 */
#include "Engine/UnrealClient.h"

FOnViewportResized FViewport::ViewportResizedEvent;

void FViewport::SetSizeXY(FIntPoint NewSize)
{
	if (NewSize == Size)
	{
		return;
	}
	Size = NewSize;
	ViewportResizedEvent.Broadcast(this, 0);
}
