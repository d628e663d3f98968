#pragma once

#include "CoreMinimal.h"

/**
 * Whether a widget is drawn, takes space and takes hits. Collapsed takes no space; Hidden keeps
 * its space but is not drawn; the two hit-test kinds are drawn but let the pointer through (the
 * widget and its children, or the widget alone).
 */
enum class EVisibility : uint8
{
	Visible,
	Collapsed,
	Hidden,
	HitTestInvisible,
	SelfHitTestInvisible,
};

namespace UE::Slate
{
	inline bool IsVisible(EVisibility Visibility) { return Visibility != EVisibility::Collapsed && Visibility != EVisibility::Hidden; }
	inline bool TakesSpace(EVisibility Visibility) { return Visibility != EVisibility::Collapsed; }
	inline bool IsHitTestVisible(EVisibility Visibility) { return Visibility == EVisibility::Visible; }
	// Whether the widget's children may still take hits.
	inline bool AreChildrenHitTestVisible(EVisibility Visibility) { return Visibility == EVisibility::Visible || Visibility == EVisibility::SelfHitTestInvisible; }
}
