/*
 * Limits the panel to one child and clears it before new content goes in.
 */
#include "Components/ContentWidget.h"

UContentWidget::UContentWidget()
{
	bCanHaveMultipleChildren = false;
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
	ClearChildren();
	return AddChild(Content);
}
