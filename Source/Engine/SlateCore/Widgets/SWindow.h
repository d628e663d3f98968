#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class SWindow;

DECLARE_DELEGATE_OneParam(FOnWindowMoved, const TSharedRef<SWindow>&);

// A rectangle in screen units.
struct FSlateRect
{
	float Left = 0.0f;
	float Top = 0.0f;
	float Right = 0.0f;
	float Bottom = 0.0f;
};

/**
 * A top-level window. Headless: there is no native window unless a test asks for one
 * (SetHasNativeWindow); moves only change the stored position, run the moved handlers and are
 * counted.
 */
class SLATECORE_API SWindow : public TSharedFromThis<SWindow>
{
public:
	void MoveWindowTo(FVector2D NewPosition);
	FVector2D GetPositionInScreen() const { return Position; }
	FVector2D GetSizeInScreen() const { return Size; }
	void SetSizeInScreen(FVector2D NewSize) { Size = NewSize; }
	FSlateRect GetRectInScreen() const;
	// The cached position the platform last reported.
	void SetCachedScreenPosition(FVector2D NewPosition) { Position = NewPosition; }

	void SetOnWindowMoved(const FOnWindowMoved& Delegate) { OnWindowMoved = Delegate; }
	void SetOnPostWindowMoved(const FOnWindowMoved& Delegate) { OnPostWindowMoved = Delegate; }

	bool HasNativeWindow() const { return bHasNativeWindow; }
	void SetHasNativeWindow(bool bHas) { bHasNativeWindow = bHas; }
	float GetTitleBarSize() const { return TitleBarSize; }
	void SetTitleBarSize(float NewSize) { TitleBarSize = NewSize; }
	float GetWindowBorderTop() const { return BorderTop; }

	int32 GetMoveCount() const { return MoveCount; }

private:
	FVector2D Position = FVector2D(0.0f, 0.0f);
	FVector2D Size = FVector2D(1920.0f, 1080.0f);
	FOnWindowMoved OnWindowMoved;
	FOnWindowMoved OnPostWindowMoved;
	bool bHasNativeWindow = false;
	float TitleBarSize = 31.0f;
	float BorderTop = 4.0f;
	int32 MoveCount = 0;
};
