#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class FViewport;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnViewportResized, FViewport*, uint32);

// A render target on screen. Headless: only its size is kept; a change of size raises the
// process-wide ViewportResizedEvent, as the engine does after the back buffer was resized.
class ENGINE_API FViewport
{
public:
	FIntPoint GetSizeXY() const { return Size; }
	void SetSizeXY(FIntPoint NewSize);

	static FOnViewportResized ViewportResizedEvent;

private:
	FIntPoint Size = FIntPoint(0, 0);
};
