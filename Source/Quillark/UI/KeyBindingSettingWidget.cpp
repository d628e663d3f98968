/*
 * Runs a two-step rebinding: the select key arms it through a flag on the owning tab, and the next
 * keyboard or mouse key is handed to the rebind step. That step edits a copy of the saved preset,
 * applies the action's new keys to the input system and stores the copy. Only the tab's current
 * setting reacts.
 */
#include "UI/KeyBindingSettingWidget.h"

#include "CorvainGameInstance.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "CorvainSaveGameTypes.h"
#include "Input/Events.h"
#include "Kismet/KismetInputLibrary.h"
#include "KeyboardInputBlueprintLibrary.h"
#include "Quillark.h"
#include "UI/SysSettingsTab.h"

namespace
{
const FKeyboardActionPresets* FindActionPreset(const FKeyMappingPresets& Preset, FName ActionName)
{
	return Preset.InputActionPriority.FindByPredicate([ActionName](const FKeyboardActionPresets& Entry) { return Entry.Action == ActionName; });
}

// Gives the None key both for a missing action and for an empty slot, so callers need no null
// check.
FKey KeyInSlot(const FKeyboardActionPresets* Action, int32 Slot)
{
	const FActionMappingPriority* Binding =
		Action != nullptr ? Action->InputAction.FindByPredicate([Slot](const FActionMappingPriority& Entry) { return Entry.Priority == Slot; }) : nullptr;
	return Binding != nullptr ? Binding->InputAction.Key : FKey(TEXT("None"));
}
} // namespace

FReply UKeyBindingSettingWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	USysSettingsTab* Tab = IsValid(OwningSysSettingsTab) ? OwningSysSettingsTab : nullptr;
	// Repeats are left out, otherwise holding the select key down would bind that very key.
	if (Tab != nullptr && Tab->GetCurrentSysSetting() == this && !InKeyEvent.IsRepeat())
	{
		const FKey& Key = InKeyEvent.GetKey();
		if (Tab->isRebinding)
		{
			// A key that is neither mouse nor keyboard is ignored, and the rebinding stays armed.
			if (Key.IsMouseButton() || UKismetInputLibrary::Key_IsKeyboardKey(Key))
			{
				Rebind(*Tab, Key);
			}
			return FReply::Unhandled();
		}
		if (UCorvainHelperLibrary::IsBoundForInputAction(InKeyEvent, TEXT("MenuSelect")))
		{
			StartRebinding(*Tab);
			return FReply::Unhandled();
		}
	}
	return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
}

void UKeyBindingSettingWidget::StartRebinding(USysSettingsTab& Tab)
{
	Tab.isRebinding = true;
	UE_LOG(LogQuillark, Display, TEXT("UI: rebinding %s (slot %d)"), *ActionName.ToString(), BindingSlot);
}

void UKeyBindingSettingWidget::Rebind(USysSettingsTab& Tab, const FKey& NewKey)
{
	// Cleared before the save is looked up, so the tab doesn't stay armed when there is none.
	Tab.isRebinding = false;
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(this);
	if (Save == nullptr)
	{
		return;
	}
	FKeyMappingPresets Preset = Save->CustomKeyboardPreset;
	if (FindActionPreset(Preset, ActionName) == nullptr)
	{
		UKeyboardInputBlueprintLibrary::PopulateKeyboardPreset(Preset, {ActionName});
	}
	const FKey OldKey = KeyInSlot(FindActionPreset(Preset, ActionName), BindingSlot);
	UKeyboardInputBlueprintLibrary::FindAndSwapKeys(Preset, {ActionName}, {}, OldKey, NewKey, FKey(TEXT("None")), BindingSlot, true);
	if (const FKeyboardActionPresets* Action = FindActionPreset(Preset, ActionName))
	{
		// The old bindings go first, or the replaced key would still trigger the action.
		UKeyboardInputBlueprintLibrary::UnbindKeyboardInputActions(ActionName);
		UKeyboardInputBlueprintLibrary::BindKeyboardInputActions(*Action, false);
	}
	Save->CustomKeyboardPreset = Preset;
	Save->SetKeyboardSchemaIndex(UCorvainGameInstance::CustomKeyboardSchemeIndex);
	Save->MarkAsDirty(ESavePriority::High);
	UE_LOG(LogQuillark, Display, TEXT("UI: %s bound to %s (slot %d)"), *ActionName.ToString(), *NewKey.ToString(), BindingSlot);
}
