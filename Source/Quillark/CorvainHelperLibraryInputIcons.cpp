// The helper library's input icons: the icon-font glyph of each key for each kind of device and
// pad vendor, the glyphs of symbols that are no key, and the keyboard and wide glyph tests.

#include "CorvainHelperLibrary.h"

#include "Containers/StringConv.h"
#include "CorvainSaveGameTypes.h"
#include "GameFramework/InputSettings.h"
#include "InputCoreTypes.h"

namespace
{
// Turns an input key into the text that draws its icon, or into the key's display name when no
// table has it. Constant arrays hold key names or codes with glyph codes; table functions build
// maps from them on first use and keep them for the life of the process. GetKeyIconTextOfType
// picks the pad or the keyboard search by device, and both hand back a pointer into those lasting
// maps, null meaning no glyph. The two glyph tests work the other way, comparing a finished text
// with lists made from the same codes.
struct FKeyGlyph
{
	// A plain literal, so the arrays are constant data and the FKey is first made when a table
	// function runs.
	const TCHAR* KeyName;
	uint16 Glyph;
};

// One pad key in the three pad families' tables.
struct FPadGlyphs
{
	const TCHAR* KeyName;
	// MakePadTable selects one of these three columns. The rows of PadGlyphs fill the fields by
	// position, so reordering the fields would silently give one family another's glyphs.
	uint16 Tavonix;
	uint16 XBox;
	uint16 Switch;
};

using FKeyGlyphTable = TMap<FKey, FText>;

// One UTF-16 unit is enough because the codes used here lie in the private use range from 0xE000.
// A code above 0xFFFF would need a surrogate pair and does not fit the parameter.
FText MakeGlyph(uint16 CodePoint)
{
	const UTF16CHAR Unit = CodePoint;
	return FText::FromString(StringConv::Utf16ToUtf8(&Unit, 1));
}

// The same conversion as MakeGlyph, left as a string because the glyph tests compare strings.
FString MakeGlyphString(uint16 CodePoint)
{
	const UTF16CHAR Unit = CodePoint;
	return StringConv::Utf16ToUtf8(&Unit, 1);
}

// A stick's axes and directions share one glyph, so Gamepad_LeftX and Gamepad_LeftStick_Up both
// give 0xE009 for Tavonix. The XBox and Switch columns swap the face buttons in pairs: bottom and
// right are 0xE25C and 0xE25B for XBox, but 0xE25B and 0xE25C for Switch.
const FPadGlyphs PadGlyphs[] = {
	{TEXT("Gamepad_LeftX"), 0xE009, 0xE262, 0xE262},
	{TEXT("Gamepad_LeftY"), 0xE009, 0xE262, 0xE262},
	{TEXT("Gamepad_RightX"), 0xE008, 0xE261, 0xE261},
	{TEXT("Gamepad_RightY"), 0xE008, 0xE261, 0xE261},
	{TEXT("Gamepad_LeftStick_Up"), 0xE009, 0xE262, 0xE262},
	{TEXT("Gamepad_LeftStick_Down"), 0xE009, 0xE262, 0xE262},
	{TEXT("Gamepad_LeftStick_Right"), 0xE009, 0xE262, 0xE262},
	{TEXT("Gamepad_LeftStick_Left"), 0xE009, 0xE262, 0xE262},
	{TEXT("Gamepad_RightStick_Up"), 0xE008, 0xE261, 0xE261},
	{TEXT("Gamepad_RightStick_Down"), 0xE008, 0xE261, 0xE261},
	{TEXT("Gamepad_RightStick_Right"), 0xE008, 0xE261, 0xE261},
	{TEXT("Gamepad_RightStick_Left"), 0xE008, 0xE261, 0xE261},
	{TEXT("Gamepad_LeftTriggerAxis"), 0xE005, 0xE25E, 0xE273},
	{TEXT("Gamepad_LeftTrigger"), 0xE005, 0xE25E, 0xE273},
	{TEXT("Gamepad_RightTriggerAxis"), 0xE007, 0xE260, 0xE275},
	{TEXT("Gamepad_RightTrigger"), 0xE007, 0xE260, 0xE275},
	{TEXT("Gamepad_LeftThumbstick"), 0xE020, 0xE26D, 0xE26D},
	{TEXT("Gamepad_RightThumbstick"), 0xE021, 0xE26E, 0xE26E},
	{TEXT("Gamepad_FaceButton_Bottom"), 0xE003, 0xE25C, 0xE25B},
	{TEXT("Gamepad_FaceButton_Right"), 0xE002, 0xE25B, 0xE25C},
	{TEXT("Gamepad_FaceButton_Left"), 0xE000, 0xE259, 0xE25A},
	{TEXT("Gamepad_FaceButton_Top"), 0xE001, 0xE25A, 0xE259},
	{TEXT("Gamepad_LeftShoulder"), 0xE004, 0xE25D, 0xE272},
	{TEXT("Gamepad_RightShoulder"), 0xE006, 0xE25F, 0xE274},
	{TEXT("Gamepad_DPad_Up"), 0xE010, 0xE263, 0xE263},
	{TEXT("Gamepad_DPad_Down"), 0xE013, 0xE266, 0xE266},
	{TEXT("Gamepad_DPad_Right"), 0xE011, 0xE264, 0xE264},
	{TEXT("Gamepad_DPad_Left"), 0xE012, 0xE265, 0xE265},
};

// These two keys stay out of PadGlyphs because their glyphs differ by vendor within one family:
// the left one is 0xE26B for XBox and 0xE268 for XBox_360.
const TCHAR* const SpecialLeft = TEXT("Gamepad_Special_Left");
const TCHAR* const SpecialRight = TEXT("Gamepad_Special_Right");

// The keyboard's and mouse's glyphs in the groups the keyboard test counts (digits, letters,
// function keys, number pad, mouse, navigation, the other US keys).
const FKeyGlyph UsKeyGlyphs[] = {
	{TEXT("One"), 0xE1A3}, {TEXT("Two"), 0xE1A4}, {TEXT("Three"), 0xE1A5}, {TEXT("Four"), 0xE1A6}, {TEXT("Five"), 0xE1A7}, {TEXT("Six"), 0xE1A8},
	{TEXT("Seven"), 0xE1A9}, {TEXT("Eight"), 0xE1AA}, {TEXT("Nine"), 0xE1AB}, {TEXT("Zero"), 0xE1AC},
	{TEXT("A"), 0xE1AD}, {TEXT("B"), 0xE1AE}, {TEXT("C"), 0xE1AF}, {TEXT("D"), 0xE1B0}, {TEXT("E"), 0xE1B1}, {TEXT("F"), 0xE1B2}, {TEXT("G"), 0xE1B3},
	{TEXT("H"), 0xE1B4}, {TEXT("I"), 0xE1B5}, {TEXT("J"), 0xE1B6}, {TEXT("K"), 0xE1B7}, {TEXT("L"), 0xE1B8}, {TEXT("M"), 0xE1B9}, {TEXT("N"), 0xE1BA},
	{TEXT("O"), 0xE1BB}, {TEXT("P"), 0xE1BC}, {TEXT("Q"), 0xE1BD}, {TEXT("R"), 0xE1BE}, {TEXT("S"), 0xE1BF}, {TEXT("T"), 0xE1C0}, {TEXT("U"), 0xE1C1},
	{TEXT("V"), 0xE1C2}, {TEXT("W"), 0xE1C3}, {TEXT("X"), 0xE1C4}, {TEXT("Y"), 0xE1C5}, {TEXT("Z"), 0xE1C6},
	{TEXT("F1"), 0xE1CD}, {TEXT("F2"), 0xE1CE}, {TEXT("F3"), 0xE1CF}, {TEXT("F4"), 0xE1D0}, {TEXT("F5"), 0xE1D1}, {TEXT("F6"), 0xE1D2}, {TEXT("F7"), 0xE1D3},
	{TEXT("F8"), 0xE1D4}, {TEXT("F9"), 0xE1D5}, {TEXT("F10"), 0xE1D6}, {TEXT("F11"), 0xE1D7}, {TEXT("F12"), 0xE1D8},
	{TEXT("NumPadZero"), 0xE212}, {TEXT("NumPadOne"), 0xE213}, {TEXT("NumPadTwo"), 0xE214}, {TEXT("NumPadThree"), 0xE215}, {TEXT("NumPadFour"), 0xE216},
	{TEXT("NumPadFive"), 0xE217}, {TEXT("NumPadSix"), 0xE218}, {TEXT("NumPadSeven"), 0xE219}, {TEXT("NumPadEight"), 0xE21A}, {TEXT("NumPadNine"), 0xE21B},
	{TEXT("Decimal"), 0xE21C}, {TEXT("NumLock"), 0xE21E}, {TEXT("Subtract"), 0xE21F}, {TEXT("Add"), 0xE220}, {TEXT("Divide"), 0xE221}, {TEXT("Multiply"), 0xE222},
	{TEXT("MouseX"), 0xE202}, {TEXT("MouseY"), 0xE202}, {TEXT("LeftMouseButton"), 0xE203}, {TEXT("RightMouseButton"), 0xE204},
	{TEXT("MiddleMouseButton"), 0xE205}, {TEXT("MouseScrollDown"), 0xE206}, {TEXT("MouseScrollUp"), 0xE207}, {TEXT("ThumbMouseButton2"), 0xE20D},
	{TEXT("ThumbMouseButton"), 0xE20E}, {TEXT("MouseWheelAxis"), 0xE20F},
	{TEXT("Delete"), 0xE223}, {TEXT("End"), 0xE224}, {TEXT("Home"), 0xE225}, {TEXT("Insert"), 0xE226}, {TEXT("PageDown"), 0xE227}, {TEXT("PageUp"), 0xE228},
	{TEXT("Pause"), 0xE229}, {TEXT("ScrollLock"), 0xE22B},
	{TEXT("LeftAlt"), 0xE1DF}, {TEXT("RightAlt"), 0xE1E0}, {TEXT("Apostrophe"), 0xE1E1}, {TEXT("Down"), 0xE1E2}, {TEXT("Left"), 0xE1E3},
	{TEXT("Right"), 0xE1E4}, {TEXT("Up"), 0xE1E5}, {TEXT("Backslash"), 0xE1E6}, {TEXT("BackSpace"), 0xE1E7}, {TEXT("CapsLock"), 0xE1E8},
	{TEXT("RightBracket"), 0xE1E9}, {TEXT("Comma"), 0xE1EA}, {TEXT("LeftControl"), 0xE1EB}, {TEXT("RightControl"), 0xE1EC}, {TEXT("Hyphen"), 0xE1ED},
	{TEXT("Period"), 0xE1EE}, {TEXT("Equals"), 0xE1EF}, {TEXT("Slash"), 0xE1F0}, {TEXT("Tilde"), 0xE1F2}, {TEXT("Semicolon"), 0xE1F4},
	{TEXT("LeftShift"), 0xE1F5}, {TEXT("RightShift"), 0xE1F6}, {TEXT("SpaceBar"), 0xE1F7}, {TEXT("Tab"), 0xE1F8}, {TEXT("LeftCommand"), 0xE1F9},
	{TEXT("RightCommand"), 0xE1F9}, {TEXT("LeftBracket"), 0xE1FA}, {TEXT("Enter"), 0xE1FB}, {TEXT("Escape"), 0xE1FC},
};

// Keys of other layouts, some named by their character.
const FKeyGlyph OtherLayoutGlyphs[] = {
	{TEXT("E_AccentAigu"), 0xE2A1}, {TEXT("^"), 0xE2A2}, {TEXT("Ampersand"), 0xE2A3}, {TEXT("Dollar"), 0xE2A4}, {TEXT("Asterix"), 0xE2A5},
	{TEXT("Quote"), 0xE2A6}, {TEXT("Exclamation"), 0xE2A7}, {TEXT("Colon"), 0xE2A8}, {TEXT("LeftParantheses"), 0xE2A9}, {TEXT("RightParantheses"), 0xE2AA},
	{TEXT("Underscore"), 0xE2AB}, {TEXT("<"), 0xE2AC}, {TEXT("\u00E4"), 0xE2AD}, {TEXT("\u00F6"), 0xE2AE}, {TEXT("\u00FC"), 0xE2AF},
	{TEXT("\u00DF"), 0xE2B0}, {TEXT("\u00B4"), 0xE2B1}, {TEXT("+"), 0xE2B2}, {TEXT("A_AccentGrave"), 0xE2B3}, {TEXT("E_AccentGrave"), 0xE2B4},
	{TEXT("\u00EC"), 0xE2B5}, {TEXT("\u00F2"), 0xE2B6}, {TEXT("\u00F9"), 0xE2B7}, {TEXT("C_Cedille"), 0xE2B8}, {TEXT("\u00F1"), 0xE2B9},
	{TEXT("\u00A1"), 0xE2BA}, {TEXT("\u00A7"), 0xE2C4}, {TEXT("Section"), 0xE2C4},
};

struct FLayoutGlyph
{
	// A code rather than a key name, since the key it stands for is asked of the key manager in
	// MakeLayoutTable.
	uint32 VirtualKey;
	uint16 Glyph;
};

// The number in each array's name is the layout number LayoutTable switches on. One code can need
// a different glyph in each layout: 222 gives 0xE2A0 in layout 1, 0xE2B1 in layout 4 and 0xE2AD in
// layout 9.
const FLayoutGlyph Layout1[] = {{222, 0xE2A0}};
const FLayoutGlyph Layout4[] = {{222, 0xE2B1}, {220, 0xE2BB}, {186, 0xE1F2}};
const FLayoutGlyph Layout5[] = {{192, 0xE1F2}, {219, 0xE1FA}, {221, 0xE1E9}, {186, 0xE1F4}, {222, 0xE1E1}, {188, 0xE1EA}, {190, 0xE1EE}};
const FLayoutGlyph Layout6[] = {{220, 0xE2BF}, {221, 0xE2C1}, {186, 0xE2C3}, {192, 0xE2C0}, {222, 0xE2C2}, {191, 0xE1E1}};
const FLayoutGlyph Layout7[] = {{192, 0xE1F2}, {222, 0xE1E1}};
const FLayoutGlyph Layout8[] = {{222, 0xE2A0}, {220, 0xE2C5}};
const FLayoutGlyph Layout9[] = {{219, 0xE2B1}, {221, 0xE2C1}, {186, 0xE2C3}, {192, 0xE2AE}, {222, 0xE2AD}};

// Listed by glyph, not by key, so an entry need not belong to a key: 0xE1F3 is in none of the key
// tables here. A new wide glyph has to be added by hand.
const uint16 WideGlyphs[] = {0xE1DF, 0xE1E0, 0xE1E7, 0xE1E8, 0xE1EB, 0xE1EC, 0xE1F3, 0xE1F5, 0xE1F6, 0xE1F7, 0xE1F8, 0xE1F9, 0xE1FB, 0xE206, 0xE207};

// Taking the array by reference keeps its length, which the loop needs. Add replaces the value of
// a key already present, so on a repeated key the later entry wins.
template <int32 N>
void AddGlyphs(FKeyGlyphTable& Table, const FKeyGlyph (&Glyphs)[N])
{
	for (const FKeyGlyph& Entry : Glyphs)
	{
		Table.Add(FKey(Entry.KeyName), MakeGlyph(Entry.Glyph));
	}
}

// Family is a pointer to a member that names the column to read. With &FPadGlyphs::Switch, the row
// of Gamepad_FaceButton_Bottom yields 0xE25B.
FKeyGlyphTable MakePadTable(uint16 FPadGlyphs::*Family)
{
	FKeyGlyphTable Table;
	for (const FPadGlyphs& Entry : PadGlyphs)
	{
		Table.Add(FKey(Entry.KeyName), MakeGlyph(Entry.*Family));
	}
	return Table;
}

FKeyGlyphTable MakeSpecialTable(uint16 Left, uint16 Right)
{
	FKeyGlyphTable Table;
	Table.Add(FKey(SpecialLeft), MakeGlyph(Left));
	Table.Add(FKey(SpecialRight), MakeGlyph(Right));
	return Table;
}

const FKeyGlyphTable& TavonixTable()
{
	static const FKeyGlyphTable Table = MakePadTable(&FPadGlyphs::Tavonix);
	return Table;
}

const FKeyGlyphTable& XBoxFamilyTable()
{
	static const FKeyGlyphTable Table = MakePadTable(&FPadGlyphs::XBox);
	return Table;
}

const FKeyGlyphTable& SwitchTable()
{
	static const FKeyGlyphTable Table = [] {
		FKeyGlyphTable Made = MakePadTable(&FPadGlyphs::Switch);
		// The special buttons can go straight into this table because it serves a single vendor;
		// the other two families look theirs up through SpecialTable.
		Made.Append(MakeSpecialTable(0xE276, 0xE277));
		return Made;
	}();
	return Table;
}

// The special buttons of a vendor's pads; null for a vendor without its own.
const FKeyGlyphTable* SpecialTable(EControllerVendor Vendor)
{
	// All four tables are built on the first call, whichever vendor is asked for.
	static const FKeyGlyphTable Sandor = MakeSpecialTable(0xE018, 0xE019);
	static const FKeyGlyphTable SandorQV4 = MakeSpecialTable(0xE253, 0xE257);
	static const FKeyGlyphTable XBox = MakeSpecialTable(0xE26B, 0xE26C);
	static const FKeyGlyphTable XBox360 = MakeSpecialTable(0xE268, 0xE269);
	switch (Vendor)
	{
	// An unidentified pad shares Sandor's special buttons.
	case EControllerVendor::Unidentified:
	case EControllerVendor::Sandor: return &Sandor;
	case EControllerVendor::Sandor_QV4: return &SandorQV4;
	case EControllerVendor::XBox: return &XBox;
	case EControllerVendor::XBox_360: return &XBox360;
	default: return nullptr;
	}
}

const FKeyGlyphTable& KeyboardTable()
{
	static const FKeyGlyphTable Table = [] {
		FKeyGlyphTable Made;
		AddGlyphs(Made, UsKeyGlyphs);
		AddGlyphs(Made, OtherLayoutGlyphs);
		return Made;
	}();
	return Table;
}

// Keyed by name rather than by FKey, and asked only after KeyboardTable has found nothing.
const TMap<FName, FText>& KeyNameTable()
{
	static const TMap<FName, FText> Table = [] {
		TMap<FName, FText> Made;
		Made.Add(FName(TEXT("#")), MakeGlyph(0xE1F1));
		return Made;
	}();
	return Table;
}

template <int32 N>
FKeyGlyphTable MakeLayoutTable(const FLayoutGlyph (&Glyphs)[N])
{
	FKeyGlyphTable Table;
	for (const FLayoutGlyph& Entry : Glyphs)
	{
		// The character code is passed as 0, so only the virtual key identifies the key. If two
		// codes gave the same key, the later glyph would replace the earlier one.
		Table.Add(FInputKeyManager::Get().GetKeyFromCodes(Entry.VirtualKey, 0), MakeGlyph(Entry.Glyph));
	}
	return Table;
}

// Each table takes the keys the key manager gives for its codes when it is first asked for.
const FKeyGlyphTable* LayoutTable(int32 Layout)
{
	// Each case owns its static table, so a layout's table is built only once that layout is
	// looked up. Numbers without a case, such as 0, 2 and 3, give null.
	switch (Layout)
	{
	case 1: { static const FKeyGlyphTable Table = MakeLayoutTable(Layout1); return &Table; }
	case 4: { static const FKeyGlyphTable Table = MakeLayoutTable(Layout4); return &Table; }
	case 5: { static const FKeyGlyphTable Table = MakeLayoutTable(Layout5); return &Table; }
	case 6: { static const FKeyGlyphTable Table = MakeLayoutTable(Layout6); return &Table; }
	case 7: { static const FKeyGlyphTable Table = MakeLayoutTable(Layout7); return &Table; }
	case 8: { static const FKeyGlyphTable Table = MakeLayoutTable(Layout8); return &Table; }
	case 9: { static const FKeyGlyphTable Table = MakeLayoutTable(Layout9); return &Table; }
	default: return nullptr;
	}
}

// Lets a missing table count as a key not found, so callers can pass on the result of SpecialTable
// or LayoutTable unchecked.
const FText* FindIn(const FKeyGlyphTable* Table, const FKey& Key)
{
	return Table != nullptr ? Table->Find(Key) : nullptr;
}

// The Tavonix flag is tested before the vendor and decides the family alone; the vendor then only
// affects the special buttons.
const FText* FindPadGlyph(const FKey& Key, bool bTavonix, EControllerVendor Vendor)
{
	if (bTavonix)
	{
		const FText* Found = TavonixTable().Find(Key);
		// Keeps another family's special glyphs off a Tavonix pad. With the flag set and vendor
		// XBox, Gamepad_Special_Left is not in TavonixTable and SpecialTable is not asked, so the
		// result is null and the caller shows the display name.
		const bool bSandorSpecials = Vendor == EControllerVendor::Unidentified || Vendor == EControllerVendor::Sandor || Vendor == EControllerVendor::Sandor_QV4;
		return Found != nullptr || !bSandorSpecials ? Found : FindIn(SpecialTable(Vendor), Key);
	}
	if (Vendor == EControllerVendor::XBox || Vendor == EControllerVendor::XBox_360)
	{
		const FText* Found = XBoxFamilyTable().Find(Key);
		return Found != nullptr ? Found : FindIn(SpecialTable(Vendor), Key);
	}
	// Without the Tavonix flag, the remaining vendors other than Switch have no table and give
	// null for every key.
	return Vendor == EControllerVendor::Switch ? SwitchTable().Find(Key) : nullptr;
}

// Searches from general to specific, and the first hit wins. A layout glyph is therefore used only
// for a key that neither KeyboardTable nor KeyNameTable holds.
const FText* FindKeyboardGlyph(const FKey& Key)
{
	if (const FText* Found = KeyboardTable().Find(Key))
	{
		return Found;
	}
	if (const FText* Found = KeyNameTable().Find(Key.GetFName()))
	{
		return Found;
	}
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	// The layout is read on every search, so a changed setting selects another table at the next
	// call.
	return Settings != nullptr ? FindIn(LayoutTable(Settings->GetKeyboardLayout()), Key) : nullptr;
}

// The keyboard glyphs: the US groups' own, the wheel axis drawn as the middle button, and the
// quote drawn as the tilde.
const TArray<FString>& KeyboardGlyphs()
{
	static const TArray<FString> Glyphs = [] {
		TArray<FString> Made;
		// Only the US groups are walked, so glyphs of other layouts are not in the list. Repeated
		// glyphs do no harm, as the list is only searched for a match.
		for (const FKeyGlyph& Entry : UsKeyGlyphs)
		{
			const bool bWheel = FCString::Strcmp(Entry.KeyName, TEXT("MouseWheelAxis")) == 0;
			Made.Add(MakeGlyphString(bWheel ? 0xE205 : Entry.Glyph));
		}
		Made.Add(MakeGlyphString(0xE1F2));
		return Made;
	}();
	return Glyphs;
}

const TArray<FString>& WideGlyphStrings()
{
	static const TArray<FString> Glyphs = [] {
		TArray<FString> Made;
		for (uint16 Glyph : WideGlyphs)
		{
			Made.Add(MakeGlyphString(Glyph));
		}
		return Made;
	}();
	return Glyphs;
}

// The whole text must equal one glyph, so an icon inside a longer prompt does not match. An empty
// text does not match either.
bool IsListedGlyph(const TArray<FString>& Glyphs, const FText& Text)
{
	const FString& String = Text.ToString();
	for (const FString& Glyph : Glyphs)
	{
		if (String.Equals(Glyph, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}
} // namespace

// Takes no device: it gives the Tavonix glyphs with Sandor's special buttons, the same result as
// GetKeyIconTextOfType for a Tavonix controller of vendor Sandor. Keyboard and mouse keys are not
// in the table and come back as display names.
FText UCorvainHelperLibrary::GetKeyIconText(FKey Key)
{
	static const FKeyGlyphTable Table = [] {
		FKeyGlyphTable Made = MakePadTable(&FPadGlyphs::Tavonix);
		Made.Append(MakeSpecialTable(0xE018, 0xE019));
		return Made;
	}();
	const FText* Found = Table.Find(Key);
	return Found != nullptr ? *Found : Key.GetDisplayName(false);
}

FName UCorvainHelperLibrary::GetKeyFName(FKey Key)
{
	return Key.GetFName();
}

// When IsController is false, the Tavonix flag and the vendor have no effect.
FText UCorvainHelperLibrary::GetKeyIconTextOfType(const FKey& Key, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor)
{
	const FText* Found = IsController ? FindPadGlyph(Key, IsTavonixController, ControllerVendor) : FindKeyboardGlyph(Key);
	return Found != nullptr ? *Found : Key.GetDisplayName(false);
}

FText UCorvainHelperLibrary::GetMiscIcon(EMiscIcons IconType)
{
	// Indexed by the numeric value of EMiscIcons, so the order must follow that enum. Value 5
	// gives 0xE255; value 9 is past the end and gives the text "None".
	static const uint16 Glyphs[] = {0xE208, 0xE209, 0xE20A, 0xE20B, 0xE20C, 0xE255, 0xE256, 0xE254, 0xE252};
	const uint8 Index = static_cast<uint8>(IconType);
	return Index < UE_ARRAY_COUNT(Glyphs) ? MakeGlyph(Glyphs[Index]) : FText::FromString(TEXT("None"));
}

// Mouse glyphs count as keyboard icons too: 0xE203 of LeftMouseButton is true, while a pad glyph
// or a display name is false.
bool UCorvainHelperLibrary::IsKeyboardIcon(FText Text)
{
	return IsListedGlyph(KeyboardGlyphs(), Text);
}

// Independent of IsKeyboardIcon; a glyph can pass both, as 0xE1F7 of SpaceBar does.
bool UCorvainHelperLibrary::IsWideIcon(FText Text)
{
	return IsListedGlyph(WideGlyphStrings(), Text);
}
