/*
 * Computes one offset: for a screen of 1000 and a pivot of 200, a width of 300 gives 800 - 200 -
 * 50 = 550, and a width of 600 gives 750.
 */
#include "UI/CollectibleLabelWidget.h"

float UCollectibleLabelWidget::SetupInputMode(float ScreenWidth, float WidgetPivot, float WidgetWidth)
{
	const float Over = ScreenWidth * 0.5f - WidgetWidth;
	const float Base = ScreenWidth - WidgetPivot;
	return (Over > 0.f ? Base - Over : Base) - 50.f;
}
