/*
 * Checks how keys are classified, how virtual key codes and characters turn into keys, and how
 * input settings keep their mappings. The first two tests are plain lookups. The third builds one
 * settings object and changes it step by step, so its later counts rest on the mappings added
 * before, and the same object then holds the keyboard layout for the conversions at the end.
 */
#include "GameFramework/InputSettings.h"
#include "InputCoreTypes.h"
#include "Kismet/KismetInputLibrary.h"

#include <gtest/gtest.h>

TEST(InputKeyTests, KeyboardKeysAreKnownKeysOfNeitherPadNorMouse)
{
	struct FCase
	{
		const TCHAR* Key;
		bool bKnown;
		bool bKeyboard;
	};
	// An FKey can be built from any name, so NotAKey still makes a key and IsKnown has to tell it
	// apart. A name of one accented letter counts as a known keyboard key.
	const FCase Cases[] = {
		{TEXT("E"), true, true},
		{TEXT("SpaceBar"), true, true},
		{TEXT("Section"), true, true},
		{TEXT("\u00E4"), true, true},
		{TEXT("LeftMouseButton"), true, false},
		{TEXT("MouseScrollUp"), true, false},
		{TEXT("MouseX"), true, false},
		{TEXT("Gamepad_FaceButton_Bottom"), true, false},
		{TEXT("NotAKey"), false, false},
		{TEXT("None"), false, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FKey(Case.Key).IsKnown(), Case.bKnown) << Case.Key;
		EXPECT_EQ(UKismetInputLibrary::Key_IsKeyboardKey(FKey(Case.Key)), Case.bKeyboard) << Case.Key;
	}
	EXPECT_EQ(FKey(TEXT("SpaceBar")).GetDisplayName(false).ToString(), TEXT("SpaceBar"));
}

TEST(InputKeyTests, VirtualKeyCodesGiveTheUsLayoutsKeys)
{
	const FInputKeyManager& Keys = FInputKeyManager::Get();
	// Letters and digits are looked up by their character value, but a digit's key is named by its
	// word: '7' gives Seven.
	EXPECT_EQ(Keys.GetKeyFromCodes('K', 0), FKey(TEXT("K")));
	EXPECT_EQ(Keys.GetKeyFromCodes('7', 0), FKey(TEXT("Seven")));
	EXPECT_EQ(Keys.GetKeyFromCodes(222, 0), FKey(TEXT("Apostrophe")));
	EXPECT_EQ(Keys.GetKeyFromCodes(192, 0), FKey(TEXT("Tilde")));
	EXPECT_EQ(Keys.GetKeyFromCodes(191, 0), FKey(TEXT("Slash")));
	// Code 0xFF names no key here, so the character in the second argument decides. With 0 there
	// as well, the result is an invalid key.
	EXPECT_EQ(Keys.GetKeyFromCodes(0xFF, '#'), FKey(TEXT("#")));
	EXPECT_FALSE(Keys.GetKeyFromCodes(0xFF, 0).IsValid());
}

TEST(InputKeyTests, MappingsAreFoundByNameAndKeysFollowTheKeyboardLayout)
{
	UInputSettings* Settings = NewObject<UInputSettings>();
	Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Jump"), FKey(TEXT("SpaceBar"))));
	Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Fire"), FKey(TEXT("LeftMouseButton"))));
	// FName comparison ignores case, so "jump" joins "Jump" and the lookup below finds two
	// mappings, in the order they were added.
	Settings->AddActionMapping(FInputActionKeyMapping(TEXT("jump"), FKey(TEXT("Gamepad_FaceButton_Bottom"))));
	Settings->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), FKey(TEXT("S")), -1.f));
	TArray<FInputActionKeyMapping> Jump;
	Settings->GetActionMappingByName(TEXT("Jump"), Jump);
	ASSERT_EQ(Jump.Num(), 2);
	EXPECT_EQ(Jump[1].Key, FKey(TEXT("Gamepad_FaceButton_Bottom")));
	TArray<FInputAxisKeyMapping> Move;
	Settings->GetAxisMappingByName(TEXT("MoveForward"), Move);
	ASSERT_EQ(Move.Num(), 1);
	EXPECT_FLOAT_EQ(Move[0].Scale, -1.f);

	// A modifier makes another mapping: removing the plain one leaves it.
	FInputActionKeyMapping ShiftJump(TEXT("Jump"), FKey(TEXT("SpaceBar")));
	ShiftJump.bShift = true;
	Settings->AddActionMapping(ShiftJump);
	// Three Jump mappings stand before this: space, gamepad and shift+space. Removing plain space
	// leaves the gamepad at index 0 and shift+space at index 1.
	Settings->RemoveActionMapping(FInputActionKeyMapping(TEXT("Jump"), FKey(TEXT("SpaceBar"))));
	// Emptied first, so the count below does not depend on whether the getter appends or replaces.
	Jump.Reset();
	Settings->GetActionMappingByName(TEXT("Jump"), Jump);
	ASSERT_EQ(Jump.Num(), 2);
	EXPECT_TRUE(Jump[1].bShift);

	struct FCase
	{
		int32 Layout;
		const TCHAR* English;
		const TCHAR* Culture;
	};
	// The conversion depends on the layout: layout 1 turns Q into A and A into Q but leaves E
	// alone, layout 9 swaps Y and Z, and layout 5 leaves Y as it is. Mouse buttons pass through
	// unchanged.
	const FCase Cases[] = {
		{0, TEXT("Q"), TEXT("Q")}, {1, TEXT("Q"), TEXT("A")}, {1, TEXT("A"), TEXT("Q")}, {1, TEXT("W"), TEXT("Z")}, {8, TEXT("Z"), TEXT("W")},
		{1, TEXT("E"), TEXT("E")}, {9, TEXT("Y"), TEXT("Z")}, {9, TEXT("Z"), TEXT("Y")}, {5, TEXT("Y"), TEXT("Y")}, {1, TEXT("LeftMouseButton"), TEXT("LeftMouseButton")},
	};
	for (const FCase& Case : Cases)
	{
		Settings->SetKeyboardLayout(Case.Layout);
		EXPECT_EQ(Settings->ConvertKeyEnglishToCulture(FKey(Case.English)), FKey(Case.Culture)) << Case.Layout << " " << Case.English;
	}
}
