/*
 * Installs native handlers for the boss bar's script events on the class, so a single call serves
 * its instances. Each handler gets the widget as Self and the event's arguments as raw memory.
 */
#include "Game/Debug/DebugBossHealthBar.h"

#include "Components/ProgressBar.h"

void UDebugBossHealthBar::InstallContentLogic()
{
	UClass* Class = StaticClass();
	Class->SetScriptOverride(TEXT("ActivateWidget"), [](UObject* Self, void*) { static_cast<UDebugBossHealthBar*>(Self)->SetVisibility(ESlateVisibility::SelfHitTestInvisible); });
	Class->SetScriptOverride(TEXT("DeactivateWidget"), [](UObject* Self, void*) { static_cast<UDebugBossHealthBar*>(Self)->SetVisibility(ESlateVisibility::Collapsed); });
	Class->SetScriptOverride(TEXT("BossHealthChanged"), [](UObject* Self, void* Params) {
		UDebugBossHealthBar* Widget = static_cast<UDebugBossHealthBar*>(Self);
		// The bar is an optional binding, so a layout without one ignores health changes.
		if (IsValid(Widget->Bar))
		{
			Widget->Bar->SetPercent(*static_cast<const float*>(Params));
		}
	});
}
