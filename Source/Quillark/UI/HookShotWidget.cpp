/*
 * Turns range scores into content events, once per change; a repeated score or 0 raises none.
 */
#include "UI/HookShotWidget.h"

UHookShotWidget::UHookShotWidget()
{
	RemoveOnDeath = true;
	ManualTargetPoint = true;
}

void UHookShotWidget::SetInRange(int32 Value)
{
	if (Value == InRange)
	{
		return;
	}
	InRange = Value;
	if (Value == 1)
	{
		OnInteractableInRange();
	}
	else if (Value == -1)
	{
		OnInteractableOutRange();
	}
}
