/*
 * Checks the path of a keyboard binding: from the engine's input mappings into a preset, through
 * conflict search and key swaps on that preset, and back into the engine's mappings. The input
 * settings are one object shared by the whole process, so each test works inside a scope that
 * empties the mapping lists and restores them at its end. Bindings are compared as short strings
 * such as "0:E 1:SpaceBar", which show slot, key and list order at once. The last test runs the
 * whole path through two starts of the game instance, with the preset saved in between.
 */
#include "GameInstanceTestFixture.h"

#include "CorvainSaveGame.h"
#include "CorvainSaveGameTypes.h"
#include "GameFramework/InputSettings.h"
#include "KeyboardInputBlueprintLibrary.h"

#include <gtest/gtest.h>

namespace
{
const FName Jump(TEXT("Jump"));
const FName Interact(TEXT("Interact"));
const FName Pickup(TEXT("Pickup"));
const FName MoveForward(TEXT("MoveForward"));

// Keeps the process's input settings as they were around each test, which sets its own mappings.
class FInputSettingsScope
{
public:
	// The initialiser list copies the mappings and the layout before the body empties the live
	// lists. Emptying first would leave nothing to restore.
	FInputSettingsScope()
		: Settings(*UInputSettings::GetInputSettings()), Actions(Settings.ActionMappings), Axes(Settings.AxisMappings), Layout(Settings.GetKeyboardLayout())
	{
		Settings.ActionMappings.Empty();
		Settings.AxisMappings.Empty();
	}
	// The layout is restored as well as the mappings, because one of the tests switches it to 1.
	~FInputSettingsScope()
	{
		Settings.ActionMappings = Actions;
		Settings.AxisMappings = Axes;
		Settings.SetKeyboardLayout(Layout);
	}

	// Declared before the copies because members are initialised in declaration order and the
	// copies are read through this reference. It refers to the live settings, so whatever a test
	// adds here is what the library sees.
	UInputSettings& Settings;

private:
	TArray<FInputActionKeyMapping> Actions;
	TArray<FInputAxisKeyMapping> Axes;
	int32 Layout;
};

class FKeyboardRebindingTest : public ::testing::Test
{
protected:
	// The test framework builds a new fixture object for each test, so each starts with empty
	// mappings and restores the old ones when the fixture is destroyed.
	FInputSettingsScope Scope;

	void AddAction(FName Name, const TCHAR* Key) { Scope.Settings.AddActionMapping(FInputActionKeyMapping(Name, FKey(Key))); }
	void AddAxis(FName Name, const TCHAR* Key, float Scale) { Scope.Settings.AddAxisMapping(FInputAxisKeyMapping(Name, FKey(Key), Scale)); }

	// "slot:key" of every binding, in list order.
	template <typename BindingType>
	static FString Slots(const TArray<BindingType>& Bindings)
	{
		FString Out;
		for (const BindingType& Binding : Bindings)
		{
			// The number is the binding's Priority, not its place in the list. A binding in slot 3
			// that stands third in the list prints as "3:K", so gaps between slots stay visible.
			Out += FString::Printf(TEXT("%s%d:%s"), Out.IsEmpty() ? TEXT("") : TEXT(" "), Binding.Priority, *Binding.InputAction.Key.ToString());
		}
		return Out;
	}

	// The keys of the engine's mappings of that action, in order.
	FString MappedKeys(FName Name) const
	{
		FString Out;
		for (const FInputActionKeyMapping& Mapping : Scope.Settings.ActionMappings)
		{
			// Gamepad keys are included, so an expected string also shows that those mappings were
			// left in place.
			if (Mapping.ActionName == Name)
			{
				Out += (Out.IsEmpty() ? TEXT("") : TEXT(" ")) + Mapping.Key.ToString();
			}
		}
		return Out;
	}

	// Key and KeyName are filled from the same text, which makes a consistent record. Tests that
	// need a damaged one overwrite single fields afterwards.
	static FActionMappingPriority ActionBinding(int32 Slot, FName Name, const TCHAR* Key)
	{
		FActionMappingPriority Binding;
		Binding.Priority = Slot;
		Binding.InputAction.ActionName = Name.ToString();
		Binding.InputAction.Key = FKey(Key);
		Binding.InputAction.KeyName = Key;
		return Binding;
	}

	// Each name is entered with its direction flag true, the value FindKeysWithIssues gives to
	// actions.
	static FKeyConflicts Group(std::initializer_list<FName> Names)
	{
		FKeyConflicts Conflicts;
		for (const FName& Name : Names)
		{
			Conflicts.ConflictActions.Add({Name, true});
		}
		return Conflicts;
	}
};
} // namespace

TEST_F(FKeyboardRebindingTest, APresetHoldsTheKeyboardBindingsWithTheLastMappingInSlotZero)
{
	// Jump has two keyboard keys, added as SpaceBar and then E. The later one takes slot 0 and the
	// earlier one slot 1, while the gamepad button gets no slot.
	AddAction(Jump, TEXT("Gamepad_FaceButton_Bottom"));
	AddAction(Jump, TEXT("SpaceBar"));
	AddAction(Jump, TEXT("E"));
	AddAction(Pickup, TEXT("Gamepad_FaceButton_Left"));
	AddAxis(MoveForward, TEXT("W"), 1.f);
	AddAxis(MoveForward, TEXT("S"), -1.f);
	AddAxis(MoveForward, TEXT("Gamepad_LeftY"), 1.f);
	AddAxis(TEXT("Strafe"), TEXT("D"), 1.f);
	// Scales 1 and 0.5 are both positive, so D and Right land in the same preset. Right was added
	// last and takes slot 0.
	AddAxis(TEXT("Strafe"), TEXT("Right"), 0.5f);

	FKeyMappingPresets Preset;
	// Action and axis names go in as one list. The name that matches no mapping adds no entry,
	// which is why only two actions and three axis presets come out.
	UKeyboardInputBlueprintLibrary::PopulateKeyboardPreset(Preset, {Jump, Pickup, MoveForward, TEXT("Strafe"), TEXT("NoSuchMapping")});

	ASSERT_EQ(Preset.InputActionPriority.Num(), 2);
	EXPECT_EQ(Preset.InputActionPriority[0].Action, Jump);
	EXPECT_EQ(Slots(Preset.InputActionPriority[0].InputAction), TEXT("0:E 1:SpaceBar"));
	EXPECT_EQ(Preset.InputActionPriority[0].InputAction[1].InputAction.KeyName, TEXT("SpaceBar"));
	// An action bound only on gamepads is listed without bindings.
	EXPECT_EQ(Preset.InputActionPriority[1].Action, Pickup);
	EXPECT_TRUE(Preset.InputActionPriority[1].InputAction.IsEmpty());

	// Positive then negative presets; an axis scaled only positively has no negative one.
	ASSERT_EQ(Preset.InputAxisPriority.Num(), 3);
	EXPECT_TRUE(Preset.InputAxisPriority[0].bIsPositive);
	EXPECT_EQ(Slots(Preset.InputAxisPriority[0].InputAction), TEXT("0:W"));
	EXPECT_FALSE(Preset.InputAxisPriority[1].bIsPositive);
	EXPECT_EQ(Slots(Preset.InputAxisPriority[1].InputAction), TEXT("0:S"));
	EXPECT_FLOAT_EQ(Preset.InputAxisPriority[1].InputAction[0].InputAction.Scale, -1.f);
	EXPECT_EQ(Preset.InputAxisPriority[2].Action, FName(TEXT("Strafe")));
	EXPECT_EQ(Slots(Preset.InputAxisPriority[2].InputAction), TEXT("0:Right 1:D"));
}

TEST_F(FKeyboardRebindingTest, BindingAndUnbindingTouchKeyboardAndMouseMappingsOnly)
{
	AddAction(Jump, TEXT("Gamepad_FaceButton_Bottom"));
	AddAction(Jump, TEXT("SpaceBar"));
	AddAction(Jump, TEXT("LeftMouseButton"));
	AddAxis(MoveForward, TEXT("W"), 1.f);
	AddAxis(MoveForward, TEXT("Gamepad_LeftY"), 1.f);

	// Removes SpaceBar and the mouse button, and W from the axis. The gamepad mappings must
	// survive, because a keyboard preset has no record from which they could be bound again.
	UKeyboardInputBlueprintLibrary::UnbindKeyboardInputActions(Jump);
	UKeyboardInputBlueprintLibrary::UnbindKeyboardInputAxis(MoveForward);
	EXPECT_EQ(MappedKeys(Jump), TEXT("Gamepad_FaceButton_Bottom"));
	ASSERT_EQ(Scope.Settings.AxisMappings.Num(), 1);
	EXPECT_EQ(Scope.Settings.AxisMappings[0].Key, FKey(TEXT("Gamepad_LeftY")));

	// Each binding is named after its own record, not the preset; modifiers go with the key.
	FKeyboardActionPresets Bindings;
	Bindings.Action = TEXT("SomethingElse");
	Bindings.InputAction.Add(ActionBinding(0, Jump, TEXT("K")));
	Bindings.InputAction.Last().InputAction.bShift = true;
	Bindings.InputAction.Add(ActionBinding(1, Jump, TEXT("Q")));
	// The layout is already 1 for the first binding, which passes false. Q staying Q there shows
	// that the argument, not the layout alone, turns the conversion on.
	Scope.Settings.SetKeyboardLayout(1);
	UKeyboardInputBlueprintLibrary::BindKeyboardInputActions(Bindings, false);
	EXPECT_EQ(MappedKeys(Jump), TEXT("Gamepad_FaceButton_Bottom K Q"));
	// Index 0 is the gamepad mapping that survived the unbinding, so index 1 is K, the first key
	// bound from the preset.
	EXPECT_TRUE(Scope.Settings.ActionMappings[1].bShift);

	// With the layout converted, the key at Q's place on the English keyboard is A on layout 1.
	UKeyboardInputBlueprintLibrary::UnbindKeyboardInputActions(Jump);
	// The keys must be unbound first, or K and Q from the previous call would still be in the list
	// beside the converted ones. K comes through the conversion unchanged.
	UKeyboardInputBlueprintLibrary::BindKeyboardInputActions(Bindings, true);
	EXPECT_EQ(MappedKeys(Jump), TEXT("Gamepad_FaceButton_Bottom K A"));

	FKeyboardAxisPresets Axis{MoveForward, false, {}};
	FAxisMappingPriority Back;
	Back.InputAction = {MoveForward.ToString(), FKey(TEXT("S")), TEXT("S"), -1.f};
	Axis.InputAction.Add(Back);
	UKeyboardInputBlueprintLibrary::BindKeyboardInputAxis(Axis, false);
	ASSERT_EQ(Scope.Settings.AxisMappings.Num(), 2);
	// The new mapping stands behind the gamepad one and carries the record's scale of -1, so S
	// moves backwards.
	EXPECT_EQ(Scope.Settings.AxisMappings[1], FInputAxisKeyMapping(MoveForward, FKey(TEXT("S")), -1.f));
}

TEST_F(FKeyboardRebindingTest, DamagedPresetBindingsBindNothing)
{
	// Key and KeyName are separate columns because a record can hold a usable key and still be
	// damaged by its name, as in the first row.
	struct FCase
	{
		const TCHAR* Name;
		int32 Slot;
		const TCHAR* ActionName;
		const TCHAR* Key;
		const TCHAR* KeyName;
	};
	// Slots 0 to 15 are accepted, so -1 and 16 are the nearest values outside the range.
	const FCase Cases[] = {
		{TEXT("empty key name"), 0, TEXT("Jump"), TEXT("K"), TEXT("")},
		{TEXT("unknown key"), 0, TEXT("Jump"), TEXT("NotAKey"), TEXT("NotAKey")},
		{TEXT("no key"), 0, TEXT("Jump"), TEXT("None"), TEXT("None")},
		{TEXT("gamepad key"), 0, TEXT("Jump"), TEXT("Gamepad_FaceButton_Top"), TEXT("Gamepad_FaceButton_Top")},
		{TEXT("slot below 0"), -1, TEXT("Jump"), TEXT("K"), TEXT("K")},
		{TEXT("slot above 15"), 16, TEXT("Jump"), TEXT("K"), TEXT("K")},
		{TEXT("no action name"), 0, TEXT(""), TEXT("K"), TEXT("K")},
	};
	for (const FCase& Case : Cases)
	{
		FKeyboardActionPresets Bindings;
		FActionMappingPriority Binding = ActionBinding(Case.Slot, FName(Case.ActionName), Case.Key);
		// Set again from the raw text because an empty FName turns into the string "None". Without
		// this line the last row would test an action called "None" instead of an empty name.
		Binding.InputAction.ActionName = Case.ActionName;
		Binding.InputAction.KeyName = Case.KeyName;
		Bindings.InputAction.Add(Binding);
		// A good binding follows the damaged one in the same preset, in the highest slot allowed.
		// It must still be bound, so one bad record is skipped without dropping the rest.
		Bindings.InputAction.Add(ActionBinding(15, Jump, TEXT("L")));
		UKeyboardInputBlueprintLibrary::BindKeyboardInputActions(Bindings, false);
		EXPECT_EQ(MappedKeys(Jump), TEXT("L")) << Case.Name;
		// MappedKeys looks only at Jump. The total also catches a mapping made under another name,
		// as the row without an action name might produce.
		EXPECT_EQ(Scope.Settings.ActionMappings.Num(), 1) << Case.Name;
		// The next row expects exactly one mapping, so the L bound here must go.
		Scope.Settings.ActionMappings.Empty();
	}
}

TEST_F(FKeyboardRebindingTest, SharedKeysAndUnboundActionsAreFound)
{
	FKeyMappingPresets Preset;
	Preset.InputActionPriority.Add({Interact, {ActionBinding(0, Interact, TEXT("E"))}});
	Preset.InputActionPriority.Add({Pickup, {ActionBinding(0, Pickup, TEXT("E")), ActionBinding(1, Pickup, TEXT("F"))}});
	Preset.InputActionPriority.Add({Jump, {}});
	// Also on E, but absent from the list of names passed below. It must not be reported, so E
	// ends up with two users and not three.
	Preset.InputActionPriority.Add({TEXT("NotRebindable"), {ActionBinding(0, TEXT("NotRebindable"), TEXT("E"))}});
	FAxisMappingPriority Back;
	Back.InputAction = {MoveForward.ToString(), FKey(TEXT("F")), TEXT("F"), -1.f};
	// Pickup's second key F is also the negative direction of the axis, which gives a conflict
	// between an action and an axis.
	Preset.InputAxisPriority.Add({MoveForward, false, {Back}});

	TMap<FKey, FKeyConflicts> Conflicts;
	TArray<FName> Unbound;
	UKeyboardInputBlueprintLibrary::FindKeysWithIssues(Preset, {Interact, Pickup, Jump, MoveForward}, Conflicts, Unbound);

	// Only Jump has an entry without bindings. One key is enough to count as bound, as Interact
	// shows.
	EXPECT_EQ(Unbound, TArray<FName>({Jump}));
	ASSERT_EQ(Conflicts.Num(), 2);
	const FKeyConflicts& OnE = Conflicts.FindChecked(FKey(TEXT("E")));
	ASSERT_EQ(OnE.ConflictActions.Num(), 2);
	EXPECT_EQ(OnE.ConflictActions[0].ActionName, Interact);
	EXPECT_EQ(OnE.ConflictActions[1].ActionName, Pickup);
	EXPECT_TRUE(OnE.ConflictActions[0].bIsPositive && OnE.ConflictActions[1].bIsPositive);
	const FKeyConflicts& OnF = Conflicts.FindChecked(FKey(TEXT("F")));
	ASSERT_EQ(OnF.ConflictActions.Num(), 2);
	EXPECT_EQ(OnF.ConflictActions[1].ActionName, MoveForward);
	// The direction is kept with the conflict, so the two halves of an axis can be told apart.
	// Here only the backward half shares F.
	EXPECT_FALSE(OnF.ConflictActions[1].bIsPositive);

	TMap<FKey, FKeyConflicts> Friendly;
	UKeyboardInputBlueprintLibrary::FindFriendlyInputs(Preset, {Interact, Pickup}, Friendly);
	// F is shared in the preset too, but MoveForward is not among the names passed, which leaves
	// Pickup alone on it. Only E has two of the listed names.
	EXPECT_EQ(Friendly.Num(), 1);
	EXPECT_TRUE(Friendly.Contains(FKey(TEXT("E"))));
	EXPECT_TRUE(UKeyboardInputBlueprintLibrary::CheckIfFriendly(Friendly, {Pickup}, {}, true));
	EXPECT_FALSE(UKeyboardInputBlueprintLibrary::CheckIfFriendly(Friendly, {Jump}, {Pickup}, false));
	// Without any friendly groups nothing counts as friendly, not even a single action.
	EXPECT_FALSE(UKeyboardInputBlueprintLibrary::CheckIfFriendly({}, {Pickup}, {}, true));
}

TEST_F(FKeyboardRebindingTest, ASharedKeyClashesUnlessAFriendlyGroupHoldsEveryBindingOnIt)
{
	const FKey E(TEXT("E"));
	// The group is stored under G while the conflicts below are on E. What makes a pair friendly
	// is who is in the group, not the key it was found on.
	const TMap<FKey, FKeyConflicts> Friendly = {{FKey(TEXT("G")), Group({Interact, Pickup})}};
	struct FCase
	{
		const TCHAR* Name;
		TMap<FKey, FKeyConflicts> Conflicts;
		TMap<FKey, FKeyConflicts> Friendly;
		TArray<FName> LeftOut;
		bool bClash;
	};
	// Names left out are taken off the key before the rest is judged. In the fifth row removing
	// Jump leaves Interact, which the group holds. In the last row Jump is the only one remaining,
	// and it does not clash although it is in no group.
	const FCase Cases[] = {
		{TEXT("no conflict on the key"), {{FKey(TEXT("R")), Group({Interact, Jump})}}, {}, {}, false},
		{TEXT("no friendly groups"), {{E, Group({Interact, Pickup})}}, {}, {}, true},
		{TEXT("a friendly pair"), {{E, Group({Interact, Pickup})}}, Friendly, {}, false},
		{TEXT("a stranger on the key"), {{E, Group({Interact, Jump})}}, Friendly, {}, true},
		{TEXT("the stranger left out"), {{E, Group({Interact, Jump})}}, Friendly, {Jump}, false},
		{TEXT("every friend left out"), {{E, Group({Interact, Jump})}}, Friendly, {Interact, Pickup}, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UKeyboardInputBlueprintLibrary::CheckForClashingKeys(Case.Conflicts, Case.Friendly, Case.LeftOut, {}, E), Case.bClash) << Case.Name;
	}
}

TEST_F(FKeyboardRebindingTest, ASwapPutsTheNewKeyInItsSlotAndTheOldKeyWhereTheNewOneWas)
{
	const FKey None(TEXT("None"));
	// OldKey is the key the slot held before the swap and Slot is the one that receives NewKey.
	// "None" stands for no key on either side.
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* OldKey;
		const TCHAR* NewKey;
		int32 Slot;
		const TCHAR* Expected;
	};
	// The action starts as "0:E 1:SpaceBar".
	const FCase Cases[] = {
		{TEXT("a fresh key"), TEXT("SpaceBar"), TEXT("K"), 1, TEXT("0:E 1:K")},
		{TEXT("the key of slot 0 into slot 1"), TEXT("SpaceBar"), TEXT("E"), 1, TEXT("0:SpaceBar 1:E")},
		{TEXT("no key for slot 1"), TEXT("SpaceBar"), TEXT("None"), 1, TEXT("0:E")},
		{TEXT("slot 1's key into slot 0 without an old key"), TEXT("None"), TEXT("SpaceBar"), 0, TEXT("0:SpaceBar")},
		{TEXT("a slot without a binding"), TEXT("None"), TEXT("K"), 3, TEXT("0:E 1:SpaceBar 3:K")},
	};
	for (const FCase& Case : Cases)
	{
		// The swap changes the preset in place, so each row needs a new one.
		FKeyMappingPresets Preset;
		Preset.InputActionPriority.Add({Jump, {ActionBinding(0, Jump, TEXT("E")), ActionBinding(1, Jump, TEXT("SpaceBar"))}});
		// Pickup already holds K, the key some rows give to Jump. It must keep it, because only
		// Jump is passed to the swap.
		Preset.InputActionPriority.Add({Pickup, {ActionBinding(0, Pickup, TEXT("K"))}});
		UKeyboardInputBlueprintLibrary::FindAndSwapKeys(Preset, {Jump}, {}, FKey(Case.OldKey), FKey(Case.NewKey), None, Case.Slot, true);
		EXPECT_EQ(Slots(Preset.InputActionPriority[0].InputAction), Case.Expected) << Case.Name;
		EXPECT_EQ(Slots(Preset.InputActionPriority[1].InputAction), TEXT("0:K")) << Case.Name;
		for (const FActionMappingPriority& Binding : Preset.InputActionPriority[0].InputAction)
		{
			// The name has to follow the key through a swap. A record whose name is empty binds
			// nothing, so a stale or missing name could cost the player the key.
			EXPECT_EQ(Binding.InputAction.KeyName, Binding.InputAction.Key.ToString()) << Case.Name;
			EXPECT_EQ(Binding.InputAction.ActionName, Jump.ToString()) << Case.Name;
		}
	}
}

TEST_F(FKeyboardRebindingTest, ASwapOnAnAxisTouchesOnlyThePresetOfItsDirection)
{
	FKeyMappingPresets Preset;
	Preset.InputAxisPriority.Add({MoveForward, true, {}});
	Preset.InputAxisPriority.Add({MoveForward, false, {}});
	// Both directions start without bindings, so the swap has to build a whole record. The final
	// false picks the negative preset, and the axis name and the scale of -1 have to be filled in
	// from it.
	UKeyboardInputBlueprintLibrary::FindAndSwapKeys(Preset, {}, {MoveForward}, FKey(TEXT("None")), FKey(TEXT("Down")), FKey(TEXT("None")), 0, false);

	EXPECT_TRUE(Preset.InputAxisPriority[0].InputAction.IsEmpty());
	ASSERT_EQ(Preset.InputAxisPriority[1].InputAction.Num(), 1);
	const FZRNInputAxis& Appended = Preset.InputAxisPriority[1].InputAction[0].InputAction;
	EXPECT_EQ(Appended.Key, FKey(TEXT("Down")));
	EXPECT_EQ(Appended.AxisName, MoveForward.ToString());
	EXPECT_FLOAT_EQ(Appended.Scale, -1.f);
	EXPECT_EQ(UKeyboardInputBlueprintLibrary::GetMaxKeyboardPresets(), 3);
}

TEST_F(FGameInstanceTest, TheCustomKeyboardSchemeReplacesTheDefaultKeysAtStartUpAndTheSavedPresetStaysAsRead)
{
	// Holds the mappings across both starts of the instance. Those added here play the part of the
	// project's default keys.
	FInputSettingsScope Scope;
	Scope.Settings.AddActionMapping(FInputActionKeyMapping(Jump, FKey(TEXT("Gamepad_FaceButton_Bottom"))));
	Scope.Settings.AddActionMapping(FInputActionKeyMapping(Jump, FKey(TEXT("SpaceBar"))));
	Scope.Settings.AddActionMapping(FInputActionKeyMapping(Pickup, FKey(TEXT("F"))));
	Scope.Settings.AddActionMapping(FInputActionKeyMapping(Interact, FKey(TEXT("E"))));

	StartInstance();
	FKeyMappingPresets Preset;
	FActionMappingPriority JumpOnK;
	JumpOnK.InputAction = {Jump.ToString(), FKey(TEXT("K")), TEXT("K")};
	FActionMappingPriority Damaged;
	// Slot 40 is above the highest slot, 15. L is dropped while K, in the same action's list, is
	// still bound.
	Damaged.Priority = 40;
	Damaged.InputAction = {Jump.ToString(), FKey(TEXT("L")), TEXT("L")};
	FActionMappingPriority UnknownKey;
	UnknownKey.InputAction = {Pickup.ToString(), FKey(TEXT("Blorp")), TEXT("Blorp")};
	Preset.InputActionPriority.Add({Jump, {JumpOnK, Damaged}});
	// Every binding damaged: the action keeps its default key.
	Preset.InputActionPriority.Add({Pickup, {UnknownKey}});
	// Emptied by the player: the action has no keyboard key.
	Preset.InputActionPriority.Add({Interact, {}});
	// An action content no longer has stays in the save.
	Preset.InputActionPriority.Add({TEXT("RetiredAction"), {}});
	// Index 2 selects the custom preset, so the next start replaces the default keys from it.
	Instance->SaveGame->KeyboardSchemaIndex = 2;
	Instance->SaveGame->CustomKeyboardPreset = Preset;
	Instance->SaveGame->MarkAsDirty(ESavePriority::Immediate);
	// The frames let the save be written before the shutdown. The second start reads the preset
	// back from there.
	StepFrames(3, 0.1f);
	ShutdownInstance();

	StartInstance();
	TArray<FString> Mapped;
	for (const FInputActionKeyMapping& Mapping : Scope.Settings.ActionMappings)
	{
		Mapped.Add(Mapping.ActionName.ToString() + TEXT(":") + Mapping.Key.ToString());
	}
	// Jump loses SpaceBar but keeps its gamepad button, Pickup keeps F and Interact loses E. K
	// comes last because it is appended once the old keys are gone.
	EXPECT_EQ(Mapped, TArray<FString>({TEXT("Jump:Gamepad_FaceButton_Bottom"), TEXT("Pickup:F"), TEXT("Jump:K")}));
	// Damaged and retired entries are skipped only when binding. The saved preset still holds L,
	// Blorp and RetiredAction.
	EXPECT_EQ(Instance->SaveGame->CustomKeyboardPreset, Preset);
}
