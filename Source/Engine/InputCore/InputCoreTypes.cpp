/*
 * Holds the fixed tables of key names and virtual-key codes, and answers questions about a key
 * from its name alone. The name table feeds both IsKnown, through a set built on first use, and
 * GetKnownKeys, which walks it in order. The code table serves GetKeyFromCodes, and its names also
 * appear in the name table, so the keys it yields pass IsKnown. The text import and export carry a
 * key as its bare name and do not consult either table.
 */
#include "InputCoreTypes.h"

#include "Containers/Set.h"
#include "UObject/PropertyText.h"

namespace
{
// Every key the engine knows: keyboard (US keys, then keys of other layouts, some named by their
// character), mouse, gamepad.
const TCHAR* const KnownKeyNames[] = {
	TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E"), TEXT("F"), TEXT("G"), TEXT("H"), TEXT("I"), TEXT("J"), TEXT("K"), TEXT("L"), TEXT("M"),
	TEXT("N"), TEXT("O"), TEXT("P"), TEXT("Q"), TEXT("R"), TEXT("S"), TEXT("T"), TEXT("U"), TEXT("V"), TEXT("W"), TEXT("X"), TEXT("Y"), TEXT("Z"),
	TEXT("Zero"), TEXT("One"), TEXT("Two"), TEXT("Three"), TEXT("Four"), TEXT("Five"), TEXT("Six"), TEXT("Seven"), TEXT("Eight"), TEXT("Nine"),
	TEXT("F1"), TEXT("F2"), TEXT("F3"), TEXT("F4"), TEXT("F5"), TEXT("F6"), TEXT("F7"), TEXT("F8"), TEXT("F9"), TEXT("F10"), TEXT("F11"), TEXT("F12"),
	TEXT("NumPadZero"), TEXT("NumPadOne"), TEXT("NumPadTwo"), TEXT("NumPadThree"), TEXT("NumPadFour"), TEXT("NumPadFive"), TEXT("NumPadSix"),
	TEXT("NumPadSeven"), TEXT("NumPadEight"), TEXT("NumPadNine"), TEXT("Multiply"), TEXT("Add"), TEXT("Subtract"), TEXT("Decimal"), TEXT("Divide"),
	TEXT("NumLock"), TEXT("BackSpace"), TEXT("Tab"), TEXT("Enter"), TEXT("Pause"), TEXT("CapsLock"), TEXT("Escape"), TEXT("SpaceBar"), TEXT("PageUp"),
	TEXT("PageDown"), TEXT("End"), TEXT("Home"), TEXT("Left"), TEXT("Up"), TEXT("Right"), TEXT("Down"), TEXT("Insert"), TEXT("Delete"),
	TEXT("ScrollLock"), TEXT("LeftShift"), TEXT("RightShift"), TEXT("LeftControl"), TEXT("RightControl"), TEXT("LeftAlt"), TEXT("RightAlt"),
	TEXT("LeftCommand"), TEXT("RightCommand"), TEXT("Semicolon"), TEXT("Equals"), TEXT("Comma"), TEXT("Underscore"), TEXT("Hyphen"), TEXT("Period"),
	TEXT("Slash"), TEXT("Tilde"), TEXT("LeftBracket"), TEXT("Backslash"), TEXT("RightBracket"), TEXT("Apostrophe"), TEXT("Ampersand"),
	TEXT("Asterix"), TEXT("Caret"), TEXT("Colon"), TEXT("Dollar"), TEXT("Exclamation"), TEXT("LeftParantheses"), TEXT("RightParantheses"),
	TEXT("Quote"), TEXT("A_AccentGrave"), TEXT("E_AccentGrave"), TEXT("E_AccentAigu"), TEXT("C_Cedille"), TEXT("Section"), TEXT("^"), TEXT("<"),
	TEXT("#"), TEXT("+"), TEXT("\u00E4"), TEXT("\u00F6"), TEXT("\u00FC"), TEXT("\u00DF"), TEXT("\u00B4"), TEXT("\u00EC"), TEXT("\u00F2"),
	TEXT("\u00F9"), TEXT("\u00F1"), TEXT("\u00A1"), TEXT("\u00A7"),
	TEXT("MouseX"), TEXT("MouseY"), TEXT("MouseScrollUp"), TEXT("MouseScrollDown"), TEXT("MouseWheelAxis"), TEXT("LeftMouseButton"),
	TEXT("RightMouseButton"), TEXT("MiddleMouseButton"), TEXT("ThumbMouseButton"), TEXT("ThumbMouseButton2"),
	TEXT("Gamepad_LeftX"), TEXT("Gamepad_LeftY"), TEXT("Gamepad_RightX"), TEXT("Gamepad_RightY"), TEXT("Gamepad_LeftTriggerAxis"),
	TEXT("Gamepad_RightTriggerAxis"), TEXT("Gamepad_LeftThumbstick"), TEXT("Gamepad_RightThumbstick"), TEXT("Gamepad_Special_Left"),
	TEXT("Gamepad_Special_Right"), TEXT("Gamepad_FaceButton_Bottom"), TEXT("Gamepad_FaceButton_Right"), TEXT("Gamepad_FaceButton_Left"),
	TEXT("Gamepad_FaceButton_Top"), TEXT("Gamepad_LeftShoulder"), TEXT("Gamepad_RightShoulder"), TEXT("Gamepad_LeftTrigger"),
	TEXT("Gamepad_RightTrigger"), TEXT("Gamepad_DPad_Up"), TEXT("Gamepad_DPad_Down"), TEXT("Gamepad_DPad_Right"), TEXT("Gamepad_DPad_Left"),
	TEXT("Gamepad_LeftStick_Up"), TEXT("Gamepad_LeftStick_Down"), TEXT("Gamepad_LeftStick_Right"), TEXT("Gamepad_LeftStick_Left"),
	TEXT("Gamepad_RightStick_Up"), TEXT("Gamepad_RightStick_Down"), TEXT("Gamepad_RightStick_Right"), TEXT("Gamepad_RightStick_Left"),
};

// One row of the code table. GetKeyFromCodes scans the rows in order and takes the first match, so
// a code should appear once.
struct FVirtualKey
{
	uint32 Code;
	const TCHAR* KeyName;
};

// The US layout's virtual-key codes; letters and digits are their upper-case character codes.
const FVirtualKey VirtualKeys[] = {
	{8, TEXT("BackSpace")}, {9, TEXT("Tab")}, {13, TEXT("Enter")}, {19, TEXT("Pause")}, {20, TEXT("CapsLock")}, {27, TEXT("Escape")},
	{32, TEXT("SpaceBar")}, {33, TEXT("PageUp")}, {34, TEXT("PageDown")}, {35, TEXT("End")}, {36, TEXT("Home")}, {37, TEXT("Left")}, {38, TEXT("Up")},
	{39, TEXT("Right")}, {40, TEXT("Down")}, {45, TEXT("Insert")}, {46, TEXT("Delete")}, {48, TEXT("Zero")}, {49, TEXT("One")}, {50, TEXT("Two")},
	{51, TEXT("Three")}, {52, TEXT("Four")}, {53, TEXT("Five")}, {54, TEXT("Six")}, {55, TEXT("Seven")}, {56, TEXT("Eight")}, {57, TEXT("Nine")},
	{96, TEXT("NumPadZero")}, {97, TEXT("NumPadOne")}, {98, TEXT("NumPadTwo")}, {99, TEXT("NumPadThree")}, {100, TEXT("NumPadFour")},
	{101, TEXT("NumPadFive")}, {102, TEXT("NumPadSix")}, {103, TEXT("NumPadSeven")}, {104, TEXT("NumPadEight")}, {105, TEXT("NumPadNine")},
	{106, TEXT("Multiply")}, {107, TEXT("Add")}, {109, TEXT("Subtract")}, {110, TEXT("Decimal")}, {111, TEXT("Divide")}, {144, TEXT("NumLock")},
	{145, TEXT("ScrollLock")}, {160, TEXT("LeftShift")}, {161, TEXT("RightShift")}, {162, TEXT("LeftControl")}, {163, TEXT("RightControl")},
	{164, TEXT("LeftAlt")}, {165, TEXT("RightAlt")}, {186, TEXT("Semicolon")}, {187, TEXT("Equals")}, {188, TEXT("Comma")}, {189, TEXT("Hyphen")},
	{190, TEXT("Period")}, {191, TEXT("Slash")}, {192, TEXT("Tilde")}, {219, TEXT("LeftBracket")}, {220, TEXT("Backslash")},
	{221, TEXT("RightBracket")}, {222, TEXT("Apostrophe")},
};

// The name table as a set, for lookup by FName. Being a function-local static, it is built on the
// first call rather than during static initialisation, and is shared by later calls.
const TSet<FName>& KnownKeys()
{
	static const TSet<FName> Keys = [] {
		TSet<FName> Set;
		for (const TCHAR* Name : KnownKeyNames)
		{
			Set.Add(FName(Name));
		}
		return Set;
	}();
	return Keys;
}
} // namespace

// Tests only the prefix, so a name outside the table that starts with "Gamepad_" counts as well.
// Combine it with IsKnown where the key must exist.
bool FKey::IsGamepadKey() const
{
	return KeyName.ToString().StartsWith(TEXT("Gamepad_"));
}

// The wheel steps MouseScrollUp and MouseScrollDown are not in this list, nor are the motion axes,
// so they report false.
bool FKey::IsMouseButton() const
{
	const FString Name = KeyName.ToString();
	return Name == TEXT("LeftMouseButton") || Name == TEXT("RightMouseButton") || Name == TEXT("MiddleMouseButton") || Name == TEXT("ThumbMouseButton")
		|| Name == TEXT("ThumbMouseButton2");
}

bool FKey::IsFloatAxis() const
{
	// Gamepad_LeftTriggerAxis is listed but Gamepad_LeftTrigger is not: the first is the analogue
	// reading, the second a press. The same goes for Gamepad_LeftX against
	// Gamepad_LeftStick_Right. A new analogue key has to be added here as well as to
	// KnownKeyNames.
	static const FName FloatAxes[] = {TEXT("Gamepad_LeftX"), TEXT("Gamepad_LeftY"), TEXT("Gamepad_RightX"), TEXT("Gamepad_RightY"), TEXT("Gamepad_LeftTriggerAxis"),
		TEXT("Gamepad_RightTriggerAxis"), TEXT("MouseX"), TEXT("MouseY"), TEXT("MouseWheelAxis")};
	for (const FName& Axis : FloatAxes)
	{
		if (KeyName == Axis)
		{
			return true;
		}
	}
	return false;
}

// A default key has the None name, which the table does not hold, so it is not known.
bool FKey::IsKnown() const
{
	return KnownKeys().Contains(KeyName);
}

// Appends to OutKeys without emptying it first, so a caller that reuses an array must reset it.
void FKey::GetKnownKeys(TArray<FKey>& OutKeys)
{
	for (const TCHAR* Name : KnownKeyNames)
	{
		OutKeys.Add(FKey(Name));
	}
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	return FText::FromName(KeyName);
}

FInputKeyManager& FInputKeyManager::Get()
{
	static FInputKeyManager Manager;
	return Manager;
}

// Tries the letters, then the code table, then the character. The table must come before the
// character: code 48 with character '0' has to give "Zero", not a key named "0".
FKey FInputKeyManager::GetKeyFromCodes(uint32 KeyCode, uint32 CharCode) const
{
	// Letters are absent from VirtualKeys because the code is itself the name: 65 gives "A".
	if (KeyCode >= 'A' && KeyCode <= 'Z')
	{
		const TCHAR Letter[2] = {TCHAR(KeyCode), 0};
		return FKey(Letter);
	}
	for (const FVirtualKey& Entry : VirtualKeys)
	{
		if (Entry.Code == KeyCode)
		{
			return FKey(Entry.KeyName);
		}
	}
	// Accepts 33 to 126, which leaves out control characters, the space and delete. With a key
	// code the table lacks, character 60 gives the key "<", which IsKnown accepts, while 64 gives
	// "@", which it does not.
	if (CharCode > 32 && CharCode < 127)
	{
		const TCHAR Character[2] = {TCHAR(CharCode), 0};
		return FKey(Character);
	}
	return FKey();
}

// Appends to ValueStr, keeping what is already there. DefaultValue is not compared, so a key equal
// to its default is still written.
bool FKey::ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += KeyName.ToString();
	return true;
}

// On success Buffer moves past the text that was read. On failure both Buffer and KeyName keep
// their old values, so the caller can try another way of reading from the same place.
bool FKey::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Start = Buffer;
	// Skips blanks on a local pointer, so a later failure has not moved Buffer.
	while (*Start == TEXT(' ') || *Start == TEXT('\t'))
	{
		++Start;
	}
	// The member form "(KeyName=...)" is read as a struct.
	if (*Start == TEXT('('))
	{
		return false;
	}
	FString Text;
	const TCHAR* After = UE::CoreUObject::PropertyText::ReadValueText(Start, Text);
	// Empty text is refused rather than turned into a key without a name.
	if (After == nullptr || Text.IsEmpty())
	{
		return false;
	}
	// The name is not checked against the table, so an unrecognised one is kept and can be found
	// later with IsKnown.
	KeyName = FName(*Text);
	Buffer = After;
	return true;
}
