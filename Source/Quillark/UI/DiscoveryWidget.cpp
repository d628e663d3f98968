/*
 * Routes study progress to one of two displays: the label's own event, or a HUD widget made on
 * demand when a progress widget class is set. Progress strictly between 0 and 1 keeps that widget
 * up and cross-fades it with the label's frame; either end removes it and restores the frame.
 */
#include "UI/DiscoveryWidget.h"

#include "MathUtil.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/CorvainHUD.h"
#include "UI/DiscoveryProgressWidget.h"
#include "UI/GameHUDWidget.h"

void UDiscoveryWidget::SetDiscoveryProgress(float Progress)
{
	UClass* Class = ProgressWidgetClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UDiscoveryProgressWidget::StaticClass()))
	{
		UpdateProgress(Progress);
		return;
	}
	if (!IsValid(ACorvainHUD::Get(this)))
	{
		return;
	}
	if (Progress <= 0.f || Progress >= 1.f)
	{
		RemoveProgressWidget();
		return;
	}
	if (!EnsureProgressWidget())
	{
		return;
	}
	ProgressWidget->UpdateProgress(Progress);
	// With the default span of 0.2, progress 0.1 puts the widget and the frame both at half
	// opacity.
	ProgressWidget->SetRenderOpacity(UMathUtil::MapFloatRange(Progress, 0.f, ProgressWidgetFadeInDuration, 0.f, 1.f));
	if (UAnimatedLabelContainerWidget* Container = GetContainerWidget())
	{
		Container->SetRenderOpacity(UMathUtil::MapFloatRange(Progress, 0.f, ProgressWidgetFadeInDuration, 1.f, 0.f));
	}
}

bool UDiscoveryWidget::EnsureProgressWidget()
{
	if (IsValid(ProgressWidget))
	{
		return true;
	}
	const ACorvainHUD* HUD = ACorvainHUD::Get(this);
	UGameHUDWidget* HUDWidget = IsValid(HUD) ? HUD->HUDWidget : nullptr;
	if (!IsValid(HUDWidget))
	{
		return false;
	}
	ProgressWidget = CreateWidget<UDiscoveryProgressWidget>(this, ProgressWidgetClass.Get());
	if (ProgressWidget == nullptr)
	{
		return false;
	}
	HUDWidget->AddGenericWidget(ProgressWidget);
	return true;
}

void UDiscoveryWidget::RemoveProgressWidget()
{
	if (!IsValid(ProgressWidget))
	{
		return;
	}
	ProgressWidget->RemoveFromParent();
	ProgressWidget = nullptr;
	if (UAnimatedLabelContainerWidget* Container = GetContainerWidget())
	{
		// The cross-fade may have left the frame transparent, so it is made opaque again.
		Container->SetRenderOpacity(1.f);
	}
}
