/*
 * Moves keyboard and mouse bindings between the engine's input settings and editable presets, and
 * checks and edits those presets. Populating reads the settings into a preset, FindAndSwapKeys
 * changes the preset alone, and the bind methods write it back, after the unbind methods have
 * cleared the old keys if they are to be replaced. The conflict search groups a preset's bindings
 * by key, and the clash check compares such groups with the friendly ones. Gamepad mappings stay
 * untouched throughout, because reading and unbinding filter by IsRebindableKey.
 */
#include "KeyboardInputBlueprintLibrary.h"

#include "CorvainSaveGameTypes.h"
#include "GameFramework/InputSettings.h"
#include "Kismet/KismetInputLibrary.h"
#include "ZRNInputAction.h"
#include "ZRNInputAxis.h"
#include "ZRNInputBlueprintLibrary.h"

namespace
{
using FConflictMap = TMap<FKey, FKeyConflicts>;

// Gamepad keys fail both tests, which is what keeps them out of presets and saves them from being
// unbound.
bool IsRebindableKey(const FKey& Key)
{
	return Key.IsMouseButton() || UKismetInputLibrary::Key_IsKeyboardKey(Key);
}

// A preset binding read back from a save may be damaged: such a binding is left out, not bound.
bool IsBindableRecord(int32 Slot, const FString& Name, const FKey& Key, const FString& KeyName)
{
	// Both ends of the slot range are allowed, 0 and MaxBindingSlot included.
	return Slot >= 0 && Slot <= UKeyboardInputBlueprintLibrary::MaxBindingSlot && !Name.IsEmpty() && !KeyName.IsEmpty() && IsRebindableKey(Key);
}

// Converts only the key handed to the settings; the preset keeps its own key, so it can be bound
// again with or without conversion.
FKey BoundKey(const UInputSettings& Settings, const FKey& Key, bool bConvertLayout)
{
	return bConvertLayout ? Settings.ConvertKeyEnglishToCulture(Key) : Key;
}

// Returns false only when the name has no action mapping at all. An action with just gamepad keys
// still gets an entry with an empty list and returns true, so the caller does not try it as an
// axis.
bool PopulateAction(FKeyMappingPresets& Preset, const UInputSettings& Settings, FName Name)
{
	TArray<FInputActionKeyMapping> Mappings;
	Settings.GetActionMappingByName(Name, Mappings);
	if (Mappings.IsEmpty())
	{
		return false;
	}
	FKeyboardActionPresets Action;
	Action.Action = Name;
	// Walks backwards, so the last mapping gets slot 0. With keyboard A, a gamepad key and
	// keyboard B, B gets slot 0 and A slot 1; the skipped key leaves no gap.
	for (int32 Index = Mappings.Num() - 1; Index >= 0; --Index)
	{
		if (IsRebindableKey(Mappings[Index].Key))
		{
			Action.InputAction.Add({Action.InputAction.Num(), UZRNInputBlueprintLibrary::MakeZRNInputAction(Mappings[Index])});
		}
	}
	Preset.InputActionPriority.Add(Action);
	return true;
}

// Splits one axis into two presets by the sign of the scale. W at 1 and S at -1 each get slot 0,
// one in the positive and one in the negative preset.
void PopulateAxis(FKeyMappingPresets& Preset, const UInputSettings& Settings, FName Name)
{
	TArray<FInputAxisKeyMapping> Mappings;
	Settings.GetAxisMappingByName(Name, Mappings);
	FKeyboardAxisPresets Positive{Name, true, {}};
	FKeyboardAxisPresets Negative{Name, false, {}};
	for (int32 Index = Mappings.Num() - 1; Index >= 0; --Index)
	{
		if (IsRebindableKey(Mappings[Index].Key))
		{
			// A scale of exactly 0 counts as negative.
			TArray<FAxisMappingPriority>& List = Mappings[Index].Scale > 0.f ? Positive.InputAction : Negative.InputAction;
			List.Add({List.Num(), UZRNInputBlueprintLibrary::MakeZRNInputAxis(Mappings[Index])});
		}
	}
	// A direction without keys is not stored, so a name that is neither action nor axis adds
	// nothing to the preset.
	if (!Positive.InputAction.IsEmpty())
	{
		Preset.InputAxisPriority.Add(Positive);
	}
	if (!Negative.InputAction.IsEmpty())
	{
		Preset.InputAxisPriority.Add(Negative);
	}
}

void AddConflict(FConflictMap& Conflicts, const FKey& Key, FName Name, bool bIsPositive)
{
	Conflicts.FindOrAdd(Key).ConflictActions.Add({Name, bIsPositive});
}

bool IsLeftOut(FName Name, const TArray<FName>& InputActions, const TArray<FName>& InputAxis)
{
	return InputActions.Contains(Name) || InputAxis.Contains(Name);
}

// Drops the names being rebound, in both directions, so that they are not counted as clashing with
// themselves.
TArray<FActionDirection> WithoutLeftOut(const TArray<FActionDirection>& Entries, const TArray<FName>& InputActions, const TArray<FName>& InputAxis)
{
	return Entries.FilterByPredicate([&](const FActionDirection& Entry) { return !IsLeftOut(Entry.ActionName, InputActions, InputAxis); });
}

// Both name and direction must match: the two directions of one axis are different members.
bool Holds(const TArray<FActionDirection>& Group, const FActionDirection& Entry)
{
	return Group.ContainsByPredicate(
		[&Entry](const FActionDirection& Member) { return Member.ActionName == Entry.ActionName && Member.bIsPositive == Entry.bIsPositive; });
}

// One walk of a preset's bindings for a key swap, from the last to the first. MakeBinding makes
// the binding appended when the slot had none.
template <typename PriorityType, typename MakeBindingType>
void SwapInList(TArray<PriorityType>& Bindings, const FKey& OldKey, const FKey& NewKey, const FKey& NoneKey, int32 Priority, MakeBindingType MakeBinding)
{
	bool bFound = false;
	// Going backwards lets RemoveAt drop an entry without shifting those still to be visited.
	for (int32 Index = Bindings.Num() - 1; Index >= 0; --Index)
	{
		auto& Binding = Bindings[Index].InputAction;
		// Has to be read before the key is overwritten. With E in slot 0 and F in slot 1, giving F
		// to slot 0 turns slot 1 into E first, then slot 0 into F.
		const bool bHeldNewKey = Binding.Key == NewKey;
		if (!bHeldNewKey && Bindings[Index].Priority != Priority)
		{
			continue;
		}
		bFound |= !bHeldNewKey;
		const FKey& Given = bHeldNewKey ? OldKey : NewKey;
		// Being given NoneKey deletes the binding, so no entry with an empty key stays in the
		// list.
		if (Given == NoneKey)
		{
			Bindings.RemoveAt(Index);
			continue;
		}
		Binding.Key = Given;
		// The stored name has to follow the key, since the two are saved side by side and
		// IsBindable checks both.
		Binding.KeyName = Given.ToString();
	}
	// No binding took the new key, so the slot is created, unless the request was to clear it.
	if (!bFound && NewKey != NoneKey)
	{
		PriorityType Appended;
		Appended.Priority = Priority;
		Appended.InputAction = MakeBinding();
		Bindings.Add(Appended);
	}
}
} // namespace

bool UKeyboardInputBlueprintLibrary::IsBindable(const FActionMappingPriority& Binding)
{
	const FZRNInputAction& Action = Binding.InputAction;
	return IsBindableRecord(Binding.Priority, Action.ActionName, Action.Key, Action.KeyName);
}

bool UKeyboardInputBlueprintLibrary::IsBindable(const FAxisMappingPriority& Binding)
{
	const FZRNInputAxis& Axis = Binding.InputAction;
	return IsBindableRecord(Binding.Priority, Axis.AxisName, Axis.Key, Axis.KeyName);
}

// Appends to the preset without emptying it, so filling the same preset twice would duplicate its
// entries.
void UKeyboardInputBlueprintLibrary::PopulateKeyboardPreset(FKeyMappingPresets& Preset, const TArray<FName>& GameplayMappings)
{
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (Settings == nullptr)
	{
		return;
	}
	for (const FName& Name : GameplayMappings)
	{
		// The action lookup comes first, so a name used for both an action and an axis is stored
		// as an action only.
		if (!PopulateAction(Preset, *Settings, Name))
		{
			PopulateAxis(Preset, *Settings, Name);
		}
	}
}

// Only adds mappings; call UnbindKeyboardInputActions first if the old keys should go. Damaged
// bindings are skipped one by one and the rest are still bound.
void UKeyboardInputBlueprintLibrary::BindKeyboardInputActions(const FKeyboardActionPresets& NewBindings, bool ConvertLayout)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (Settings == nullptr)
	{
		return;
	}
	for (const FActionMappingPriority& Binding : NewBindings.InputAction)
	{
		const FZRNInputAction& Action = Binding.InputAction;
		if (!IsBindable(Binding))
		{
			continue;
		}
		FInputActionKeyMapping Mapping(FName(*Action.ActionName), BoundKey(*Settings, Action.Key, ConvertLayout));
		Mapping.bShift = Action.bShift;
		Mapping.bCtrl = Action.bCtrl;
		Mapping.bAlt = Action.bAlt;
		Mapping.bCmd = Action.bCmd;
		Settings->AddActionMapping(Mapping);
	}
}

void UKeyboardInputBlueprintLibrary::BindKeyboardInputAxis(const FKeyboardAxisPresets& NewBindings, bool ConvertLayout)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (Settings == nullptr)
	{
		return;
	}
	for (const FAxisMappingPriority& Binding : NewBindings.InputAction)
	{
		const FZRNInputAxis& Axis = Binding.InputAction;
		if (IsBindable(Binding))
		{
			// The stored scale carries the direction, so bIsPositive is not needed here.
			Settings->AddAxisMapping(FInputAxisKeyMapping(FName(*Axis.AxisName), BoundKey(*Settings, Axis.Key, ConvertLayout), Axis.Scale));
		}
	}
}

void UKeyboardInputBlueprintLibrary::UnbindKeyboardInputActions(const FName& ActionName)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (Settings == nullptr)
	{
		return;
	}
	TArray<FInputActionKeyMapping> Mappings;
	Settings->GetActionMappingByName(ActionName, Mappings);
	// Loops over the fetched copy, because removing a mapping changes the settings' own list.
	for (const FInputActionKeyMapping& Mapping : Mappings)
	{
		if (IsRebindableKey(Mapping.Key))
		{
			Settings->RemoveActionMapping(Mapping);
		}
	}
}

void UKeyboardInputBlueprintLibrary::UnbindKeyboardInputAxis(const FName& ActionName)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (Settings == nullptr)
	{
		return;
	}
	TArray<FInputAxisKeyMapping> Mappings;
	Settings->GetAxisMappingByName(ActionName, Mappings);
	for (const FInputAxisKeyMapping& Mapping : Mappings)
	{
		if (IsRebindableKey(Mapping.Key))
		{
			Settings->RemoveAxisMapping(Mapping);
		}
	}
}

// Adds to both outputs without clearing them, so callers should pass them in empty. An axis with
// both directions present but without keys appears twice among the unbound names.
void UKeyboardInputBlueprintLibrary::FindKeysWithIssues(
	const FKeyMappingPresets& Preset, const TArray<FName>& AllRebindableMappings, TMap<FKey, FKeyConflicts>& ConflictActions, TArray<FName>& UnboundActions)
{
	for (const FKeyboardActionPresets& Action : Preset.InputActionPriority)
	{
		if (!AllRebindableMappings.Contains(Action.Action))
		{
			continue;
		}
		if (Action.InputAction.IsEmpty())
		{
			UnboundActions.Add(Action.Action);
		}
		for (const FActionMappingPriority& Binding : Action.InputAction)
		{
			AddConflict(ConflictActions, Binding.InputAction.Key, Action.Action, true);
		}
	}
	for (const FKeyboardAxisPresets& Axis : Preset.InputAxisPriority)
	{
		if (!AllRebindableMappings.Contains(Axis.Action))
		{
			continue;
		}
		if (Axis.InputAction.IsEmpty())
		{
			UnboundActions.Add(Axis.Action);
		}
		for (const FAxisMappingPriority& Binding : Axis.InputAction)
		{
			AddConflict(ConflictActions, Binding.InputAction.Key, Axis.Action, Axis.bIsPositive);
		}
	}
	// Runs after both loops, because a key may be shared by an action and an axis. Keys with a
	// single entry are dropped, but one action holding the same key twice counts as two entries
	// and stays.
	for (auto It = ConflictActions.CreateIterator(); It; ++It)
	{
		if (It->Value.ConflictActions.Num() == 1)
		{
			It.RemoveCurrent();
		}
	}
}

// Runs the same search on a preset whose shared keys are to count as allowed, and discards the
// list of unbound names.
void UKeyboardInputBlueprintLibrary::FindFriendlyInputs(const FKeyMappingPresets& Preset, const TArray<FName>& AllRebindableMappings, TMap<FKey, FKeyConflicts>& FriendlyInputs)
{
	TArray<FName> Unbound;
	FindKeysWithIssues(Preset, AllRebindableMappings, FriendlyInputs, Unbound);
}

bool UKeyboardInputBlueprintLibrary::CheckIfFriendly(
	const TMap<FKey, FKeyConflicts>& FriendlyActions, const TArray<FName>& InputActions, const TArray<FName>& InputAxis, bool bIsPositive)
{
	for (const TPair<FKey, FKeyConflicts>& Group : FriendlyActions)
	{
		for (const FActionDirection& Entry : Group.Value.ConflictActions)
		{
			// The direction matters for axes only; an action matches by name alone.
			if (InputActions.Contains(Entry.ActionName) || (InputAxis.Contains(Entry.ActionName) && Entry.bIsPositive == bIsPositive))
			{
				return true;
			}
		}
	}
	return false;
}

bool UKeyboardInputBlueprintLibrary::CheckForClashingKeys(const TMap<FKey, FKeyConflicts>& ConflictActions, const TMap<FKey, FKeyConflicts>& FriendlyActions,
	const TArray<FName>& InputActions, const TArray<FName>& InputAxis, const FKey& Key)
{
	const FKeyConflicts* OnKey = ConflictActions.Find(Key);
	if (OnKey == nullptr)
	{
		return false;
	}
	// Without friendly groups, every key listed in ConflictActions counts as a clash.
	if (FriendlyActions.IsEmpty())
	{
		return true;
	}
	const TArray<FActionDirection> Left = WithoutLeftOut(OnKey->ConflictActions, InputActions, InputAxis);
	for (const TPair<FKey, FKeyConflicts>& Group : FriendlyActions)
	{
		const TArray<FActionDirection> Reduced = WithoutLeftOut(Group.Value.ConflictActions, InputActions, InputAxis);
		// A group consisting only of the names being rebound says nothing about the others; left
		// in, it would reject every remaining entry.
		if (Reduced.IsEmpty())
		{
			continue;
		}
		if (Left.ContainsByPredicate([&Reduced](const FActionDirection& Entry) { return !Holds(Reduced, Entry); }))
		{
			return true;
		}
	}
	return false;
}

// The swap stays within the listed actions and the listed axes of the given direction. Anything
// else that holds the new key keeps it, which the conflict search can then report.
void UKeyboardInputBlueprintLibrary::FindAndSwapKeys(FKeyMappingPresets& Preset, const TArray<FName>& InputActions, const TArray<FName>& InputAxis, const FKey& OldKey,
	const FKey& NewKey, const FKey& NoneKey, int32 Priority, bool IsPositive)
{
	for (FKeyboardActionPresets& Action : Preset.InputActionPriority)
	{
		if (!InputActions.Contains(Action.Action))
		{
			continue;
		}
		SwapInList(Action.InputAction, OldKey, NewKey, NoneKey, Priority, [&Action, &NewKey] {
			FZRNInputAction Made;
			Made.ActionName = Action.Action.ToString();
			Made.Key = NewKey;
			Made.KeyName = NewKey.ToString();
			return Made;
		});
	}
	for (FKeyboardAxisPresets& Axis : Preset.InputAxisPriority)
	{
		if (!InputAxis.Contains(Axis.Action) || Axis.bIsPositive != IsPositive)
		{
			continue;
		}
		SwapInList(Axis.InputAction, OldKey, NewKey, NoneKey, Priority, [&Axis, &NewKey, IsPositive] {
			FZRNInputAxis Made;
			Made.AxisName = Axis.Action.ToString();
			Made.Key = NewKey;
			Made.KeyName = NewKey.ToString();
			// Needed only for an appended binding; existing ones keep their scale, since
			// SwapInList replaces just the key and its name.
			Made.Scale = IsPositive ? 1.f : -1.f;
			return Made;
		});
	}
}
