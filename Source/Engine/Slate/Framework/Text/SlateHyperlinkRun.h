#pragma once

#include "CoreMinimal.h"

// A hyperlink run of a rich text.
class SLATE_API FSlateHyperlinkRun
{
public:
	// What the run's widget reports back: whether it is pressed or hovered now.
	class FWidgetViewModel
	{
	public:
		bool IsPressed() const { return bIsPressed; }
		bool IsHovered() const { return bIsHovered; }
		void SetIsPressed(bool bInPressed) { bIsPressed = bInPressed; }
		void SetIsHovered(bool bInHovered) { bIsHovered = bInHovered; }

	private:
		bool bIsPressed = false;
		bool bIsHovered = false;
	};
};
