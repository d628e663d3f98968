/*
 * Checks how keys, actions and axes turn into prompt text: a single private-use character where a
 * table has a glyph for the key, the key's name where it has none. The plain tests call the
 * lookups directly with a key, the pad flags and a vendor. The fixture's tests first put mappings
 * into the input settings, then send whole sentences with placeholders through the formatters.
 * Those settings and the in-house bindings are shared by the whole process, so the fixture empties
 * them before each of its tests and restores the settings afterwards.
 */
#include "Containers/StringConv.h"
#include "CorvainHelperLibrary.h"
#include "CorvainInputIconTypes.h"
#include "CorvainSaveGameTypes.h"
#include "GameFramework/InputSettings.h"
#include "ZRNInputBlueprintLibrary.h"

#include <gtest/gtest.h>

namespace
{
using Lib = UCorvainHelperLibrary;

// One UTF-16 unit is the whole character here, since the glyphs lie in the private use area below
// 0xFFFF and are not surrogates. 0xE003, for example, becomes the three UTF-8 bytes EE 80 83.
FString Glyph(uint16 CodePoint)
{
	const UTF16CHAR Unit = CodePoint;
	return StringConv::Utf16ToUtf8(&Unit, 1);
}

// Returns a plain string so that a glyph and a fallback name can be compared in the same way.
FString Icon(const TCHAR* Key, bool bController, bool bTavonix, EControllerVendor Vendor)
{
	return Lib::GetKeyIconTextOfType(FKey(Key), bController, bTavonix, Vendor).ToString();
}

// The process's input settings and in-house bindings as each test leaves them: empty around it.
class FInputTextTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		UInputSettings& Settings = *UInputSettings::GetInputSettings();
		// The copies must be taken before the mappings are emptied; the other way round, TearDown
		// would write back empty lists and later tests would lose the project's mappings.
		SavedActions = Settings.ActionMappings;
		SavedAxes = Settings.AxisMappings;
		// The layout is saved but not reset, so a test starts with the layout the process has; one
		// that needs a certain layout has to set it itself.
		SavedLayout = Settings.GetKeyboardLayout();
		Settings.ActionMappings.Empty();
		Settings.AxisMappings.Empty();
		UZRNInputBlueprintLibrary::ResetBindings();
	}

	virtual void TearDown() override
	{
		UInputSettings& Settings = *UInputSettings::GetInputSettings();
		Settings.ActionMappings = SavedActions;
		Settings.AxisMappings = SavedAxes;
		Settings.SetKeyboardLayout(SavedLayout);
		// The in-house bindings have no saved copy. They are cleared again, so a rebinding made by
		// one test does not reach the next, and bindings from before the fixture ran do not come
		// back.
		UZRNInputBlueprintLibrary::ResetBindings();
	}

	void Bind(const TCHAR* Action, const TCHAR* Key) { UInputSettings::GetInputSettings()->AddActionMapping(FInputActionKeyMapping(FName(Action), FKey(Key))); }
	// Scale gives a key its direction on the axis: two keyboard keys on one axis differ by its
	// sign.
	void BindAxis(const TCHAR* Axis, const TCHAR* Key, float Scale = 1.f)
	{
		UInputSettings::GetInputSettings()->AddAxisMapping(FInputAxisKeyMapping(FName(Axis), FKey(Key), Scale));
	}

	// The defaults describe a Sandor pad, so most cases need to pass the text alone. The null
	// first argument means that no world or save game takes part.
	static FString PC(const FString& Text, bool bController = true, bool bTavonix = true, EControllerVendor Vendor = EControllerVendor::Sandor)
	{
		return Lib::FormatInputActionPC_Manual(nullptr, FText::FromString(Text), bController, bTavonix, Vendor).ToString();
	}

	TArray<FInputActionKeyMapping> SavedActions;
	TArray<FInputAxisKeyMapping> SavedAxes;
	int32 SavedLayout = 0;
};
} // namespace

TEST(InputIconTests, PadKeysTakeTheGlyphOfTheirFamilyAndVendor)
{
	using V = EControllerVendor;
	struct FCase
	{
		const TCHAR* Key;
		bool bController;
		bool bTavonix;
		V Vendor;
		uint16 Glyph; // 0: the key's display name
	};
	// With bTavonix set, the bottom face button is 0xE003 whatever the vendor, even XBox or None;
	// with it clear the vendor decides, 0xE25C for XBox_360 and 0xE25B for Switch. The special
	// buttons depend on the vendor in both families: with bTavonix, the left one is 0xE018 for
	// Sandor, 0xE253 for Sandor_QV4 and has no glyph for XBox. The last two rows mix kinds, a
	// keyboard key asked for as a pad key and the reverse, and both fall back to the name.
	const FCase Cases[] = {
		{TEXT("Gamepad_FaceButton_Bottom"), true, true, V::Unidentified, 0xE003},
		{TEXT("Gamepad_FaceButton_Bottom"), true, true, V::XBox, 0xE003},
		{TEXT("Gamepad_FaceButton_Bottom"), true, true, V::None, 0xE003},
		{TEXT("Gamepad_FaceButton_Bottom"), true, false, V::XBox_360, 0xE25C},
		{TEXT("Gamepad_FaceButton_Bottom"), true, false, V::Switch, 0xE25B},
		{TEXT("Gamepad_LeftY"), true, false, V::XBox, 0xE262},
		{TEXT("Gamepad_RightStick_Left"), true, true, V::Sandor, 0xE008},
		{TEXT("Gamepad_LeftTrigger"), true, false, V::Switch, 0xE273},
		{TEXT("Gamepad_RightShoulder"), true, false, V::XBox, 0xE25F},
		{TEXT("Gamepad_DPad_Left"), true, true, V::Sandor_QV4, 0xE012},
		{TEXT("Gamepad_Special_Left"), true, true, V::Sandor, 0xE018},
		{TEXT("Gamepad_Special_Left"), true, true, V::Unidentified, 0xE018},
		{TEXT("Gamepad_Special_Left"), true, true, V::Sandor_QV4, 0xE253},
		{TEXT("Gamepad_Special_Right"), true, true, V::Sandor_QV4, 0xE257},
		{TEXT("Gamepad_Special_Left"), true, true, V::XBox, 0},
		{TEXT("Gamepad_Special_Left"), true, false, V::XBox, 0xE26B},
		{TEXT("Gamepad_Special_Right"), true, false, V::XBox_360, 0xE269},
		{TEXT("Gamepad_Special_Right"), true, false, V::Switch, 0xE277},
		{TEXT("Gamepad_Special_Left"), true, false, V::Sandor, 0},
		{TEXT("Gamepad_FaceButton_Top"), true, false, V::None, 0},
		{TEXT("SpaceBar"), true, true, V::Sandor, 0},
		{TEXT("Gamepad_FaceButton_Top"), false, true, V::Sandor, 0},
	};
	for (const FCase& Case : Cases)
	{
		// The fallback is compared with the key's own name, so a row with 0 suits only a key whose
		// display name is the same as that name.
		const FString Expected = Case.Glyph != 0 ? Glyph(Case.Glyph) : FString(Case.Key);
		EXPECT_EQ(Icon(Case.Key, Case.bController, Case.bTavonix, Case.Vendor), Expected)
			<< Case.Key << " controller " << Case.bController << " tavonix " << Case.bTavonix << " vendor " << int(Case.Vendor);
	}
}

TEST(InputIconTests, KeyboardKeysTakeTheKeyboardTableThenTheNameTable)
{
	struct FCase
	{
		const TCHAR* Key;
		uint16 Glyph; // 0: the key's display name
	};
	const FCase Cases[] = {
		{TEXT("SpaceBar"), 0xE1F7},
		{TEXT("One"), 0xE1A3},
		{TEXT("Zero"), 0xE1AC},
		{TEXT("A"), 0xE1AD},
		{TEXT("Z"), 0xE1C6},
		{TEXT("F12"), 0xE1D8},
		{TEXT("NumPadNine"), 0xE21B},
		{TEXT("MouseY"), 0xE202},
		{TEXT("MouseWheelAxis"), 0xE20F},
		{TEXT("ScrollLock"), 0xE22B},
		{TEXT("RightCommand"), 0xE1F9},
		{TEXT("Escape"), 0xE1FC},
		{TEXT("Quote"), 0xE2A6},
		{TEXT("\u00DF"), 0xE2B0},
		{TEXT("Section"), 0xE2C4},
		{TEXT("\u00A7"), 0xE2C4},
		{TEXT("#"), 0xE1F1},
		{TEXT("Gamepad_FaceButton_Bottom"), 0},
		{TEXT("F13"), 0},
	};
	for (const FCase& Case : Cases)
	{
		const FString Expected = Case.Glyph != 0 ? Glyph(Case.Glyph) : FString(Case.Key);
		EXPECT_EQ(Icon(Case.Key, false, false, EControllerVendor::None), Expected) << Case.Key;
	}
}

TEST(InputIconTests, KeyboardAndWideGlyphsAreTheListedSingleCharacters)
{
	// Starts from a real lookup instead of a bare code, so it also shows that the text the lookup
	// returns is in the form the two predicates accept.
	const FText SpaceBar = Lib::GetKeyIconTextOfType(FKey(TEXT("SpaceBar")), false, false, EControllerVendor::None);
	EXPECT_TRUE(Lib::IsWideIcon(SpaceBar));
	EXPECT_TRUE(Lib::IsKeyboardIcon(SpaceBar));
	struct FCase
	{
		uint16 Glyph;
		bool bKeyboard;
		bool bWide;
	};
	// The two lists are independent of each other: 0xE206 is in both, 0xE1AD in the keyboard list
	// alone, 0xE1F3 in the wide list alone and 0xE2C5 in neither. A glyph that a keyboard key uses
	// need not be in the keyboard list, as 0xE2A6 shows.
	const FCase Cases[] = {
		{0xE1F2, true, false},  // the tilde's, and the quote's in this list
		{0xE2A6, false, false}, // the quote key's own glyph
		{0xE20F, false, false}, // the wheel axis counts as the middle button
		{0xE205, true, false},
		{0xE1F3, false, true},  // wide, though no key uses it
		{0xE206, true, true},
		{0xE1AD, true, false},
		{0xE1F1, false, false},
		{0xE2C5, false, false},
		{0xE003, false, false},
	};
	for (const FCase& Case : Cases)
	{
		const FText Text = FText::FromString(Glyph(Case.Glyph));
		// The hex switch affects the failure message alone, so that the code reads as it does in
		// the table.
		EXPECT_EQ(Lib::IsKeyboardIcon(Text), Case.bKeyboard) << std::hex << Case.Glyph;
		EXPECT_EQ(Lib::IsWideIcon(Text), Case.bWide) << std::hex << Case.Glyph;
	}
	// The text has to be exactly one character: two glyphs that each count as a keyboard icon do
	// not count together, and neither does an empty text.
	EXPECT_FALSE(Lib::IsKeyboardIcon(FText::FromString(Glyph(0xE1AD) + Glyph(0xE1AE))));
	EXPECT_FALSE(Lib::IsKeyboardIcon(FText()));
	EXPECT_FALSE(Lib::IsWideIcon(FText()));
}

TEST(InputIconTests, MiscIconsAndTheGamepadTableOfPrompts)
{
	EXPECT_EQ(Lib::GetMiscIcon(EMiscIcons::MouseAllDirections).ToString(), Glyph(0xE208));
	EXPECT_EQ(Lib::GetMiscIcon(EMiscIcons::Conflict).ToString(), Glyph(0xE256));
	EXPECT_EQ(Lib::GetMiscIcon(EMiscIcons::Infinity).ToString(), Glyph(0xE252));
	// A value without an icon gives the word None, not an empty text, so a caller cannot detect it
	// by testing for emptiness.
	EXPECT_EQ(Lib::GetMiscIcon(static_cast<EMiscIcons>(9)).ToString(), TEXT("None"));
	EXPECT_EQ(Lib::GetMiscIcon(static_cast<EMiscIcons>(255)).ToString(), TEXT("None"));

	// The lookup without flags reads the pad table, where an axis and a direction of the same
	// stick share a glyph: LeftY and LeftStick_Left are both 0xE009. A keyboard key stays a name
	// here, so A gives "A" and not its glyph 0xE1AD.
	EXPECT_EQ(Lib::GetKeyIconText(FKey(TEXT("Gamepad_LeftY"))).ToString(), Glyph(0xE009));
	EXPECT_EQ(Lib::GetKeyIconText(FKey(TEXT("Gamepad_LeftStick_Left"))).ToString(), Glyph(0xE009));
	EXPECT_EQ(Lib::GetKeyIconText(FKey(TEXT("Gamepad_Special_Right"))).ToString(), Glyph(0xE019));
	EXPECT_EQ(Lib::GetKeyIconText(FKey(TEXT("Gamepad_RightThumbstick"))).ToString(), Glyph(0xE021));
	EXPECT_EQ(Lib::GetKeyIconText(FKey(TEXT("A"))).ToString(), TEXT("A"));
	EXPECT_EQ(Lib::GetKeyFName(FKey(TEXT("Tab"))), FName(TEXT("Tab")));

	// A trigger button becomes its axis and a stick direction the axis it moves along, so Down on
	// the left stick gives LeftY and the sign is lost. A key with no matching axis comes back
	// unchanged.
	EXPECT_EQ(Lib::ConvertActionKeyToTriggerAxis(FKey(TEXT("Gamepad_RightTrigger"))), FKey(TEXT("Gamepad_RightTriggerAxis")));
	EXPECT_EQ(Lib::ConvertActionKeyToTriggerAxis(FKey(TEXT("Gamepad_LeftStick_Down"))), FKey(TEXT("Gamepad_LeftY")));
	EXPECT_EQ(Lib::ConvertActionKeyToTriggerAxis(FKey(TEXT("Gamepad_RightStick_Left"))), FKey(TEXT("Gamepad_RightX")));
	EXPECT_EQ(Lib::ConvertActionKeyToTriggerAxis(FKey(TEXT("Gamepad_FaceButton_Top"))), FKey(TEXT("Gamepad_FaceButton_Top")));
}

TEST_F(FInputTextTest, PlaceholdersOfAnyCaseBecomeTheIconOfTheBoundKey)
{
	// One action gets a keyboard and a pad key, so that the controller flag alone decides which
	// icon the same placeholder takes.
	Bind(TEXT("Jump"), TEXT("SpaceBar"));
	Bind(TEXT("Jump"), TEXT("Gamepad_FaceButton_Bottom"));
	const FString Pad = TEXT("Press ") + Glyph(0xE003) + TEXT(" to jump");
	struct FCase
	{
		const TCHAR* Text;
		FString Expected;
	};
	// The lookup ignores case, while text that is not a complete placeholder is handed back. An
	// unclosed marker on its own keeps its capitals, and {Jump} is left alone because it lacks the
	// Action_ part.
	const FCase Cases[] = {
		{TEXT("Press {Action_Jump} to jump"), Pad},
		{TEXT("Press {ACTION_JUMP} to jump"), Pad},
		{TEXT("Press {action_jump} to jump"), Pad},
		{TEXT("Use {Action_Fire"), TEXT("Use {Action_Fire")},
		// The scan ends at the unclosed marker: only the first placeholder is lowered.
		{TEXT("{Action_A} {Action_B"), TEXT("{action_a} {Action_B")},
		// Names without a binding stay as the lowered placeholder.
		{TEXT("{Action_Jump} {Action_Nothing}"), Glyph(0xE003) + TEXT(" {action_nothing}")},
		{TEXT("No placeholder {Jump}"), TEXT("No placeholder {Jump}")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(PC(Case.Text), Case.Expected) << Case.Text;
	}
	// The same binding asked for without a controller takes the space bar's glyph, and for a
	// Switch pad the vendor's own one.
	EXPECT_EQ(PC(TEXT("Press {Action_Jump}"), false, false, EControllerVendor::None), TEXT("Press ") + Glyph(0xE1F7));
	EXPECT_EQ(PC(TEXT("Press {Action_Jump}"), true, false, EControllerVendor::Switch), TEXT("Press ") + Glyph(0xE25B));
	// No save game: a Sandor pad is assumed.
	EXPECT_EQ(Lib::FormatInputActionPC(nullptr, FText::FromString(TEXT("{Action_Jump}"))).ToString(), Glyph(0xE003));
}

TEST_F(FInputTextTest, AnAxisWinsOverAnActionOfTheSameNameAndThePadFormatterIgnoresKeyboardKeys)
{
	// The action and the axis share a name but have different keys, so the glyph tells which won:
	// 0xE008 is the right stick of the axis, 0xE001 the top face button of the action.
	Bind(TEXT("Look"), TEXT("Gamepad_FaceButton_Top"));
	BindAxis(TEXT("Look"), TEXT("Gamepad_RightX"));
	Bind(TEXT("Crouch"), TEXT("C"));
	EXPECT_EQ(PC(TEXT("{Action_Look}")), Glyph(0xE008));
	// Crouch has the keyboard key C alone, which this formatter passes over, so its placeholder
	// remains, lowered, as if nothing were bound.
	EXPECT_EQ(Lib::FormatInputAction(FText::FromString(TEXT("{Action_Look} {Action_Crouch}"))).ToString(), Glyph(0xE008) + TEXT(" {action_crouch}"));

	// A keyboard axis has a key per direction; a pad axis one key whatever the scale.
	BindAxis(TEXT("MoveForward"), TEXT("W"), 1.f);
	BindAxis(TEXT("MoveForward"), TEXT("S"), -1.f);
	BindAxis(TEXT("MoveForward"), TEXT("Gamepad_LeftY"), 1.f);
	const EControllerVendor Vendor = EControllerVendor::XBox;
	// The sign of the scale picks the key. Counting from A at 0xE1AD, S is 18 further at 0xE1BF
	// and belongs to -1, W is 22 further at 0xE1C3 and belongs to 1.
	EXPECT_EQ(Lib::GetInputAxisIconTextOfTypeAdvanced(TEXT("MoveForward"), -1.f, false, false, Vendor).ToString(), Glyph(0xE1BF));
	EXPECT_EQ(Lib::GetInputAxisIconTextOfTypeAdvanced(TEXT("MoveForward"), 1.f, false, false, Vendor).ToString(), Glyph(0xE1C3));
	// The pad key was mapped with scale 1 and is still found when -1 is asked for; requiring equal
	// scales would leave pad players without an icon for moving back.
	EXPECT_EQ(Lib::GetInputAxisIconTextOfTypeAdvanced(TEXT("MoveForward"), -1.f, true, false, Vendor).ToString(), Glyph(0xE262));
	EXPECT_EQ(Lib::GetInputAxisIconText(TEXT("MoveForward")).ToString(), Glyph(0xE009));
	// Asking for the action by name does not look at axes, so here Look is the face button again.
	EXPECT_EQ(Lib::GetInputActionIconText(TEXT("Look")).ToString(), Glyph(0xE001));
	EXPECT_EQ(Lib::GetInputActionIconTextOfType(TEXT("Crouch"), false, false, Vendor).ToString(), Glyph(0xE1AF));

	// A player's pad rebinding comes before the project's mapping.
	FZRNInputAction Rebound;
	Rebound.ActionName = TEXT("Look");
	Rebound.Key = FKey(TEXT("Gamepad_DPad_Up"));
	// The mapping of Look to the top face button stays in the input settings; the rebinding is
	// looked at first, giving 0xE010 instead of 0xE001.
	UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(Rebound);
	EXPECT_EQ(Lib::GetInputActionIconTextOfType(TEXT("Look"), true, true, EControllerVendor::Sandor).ToString(), Glyph(0xE010));
}

TEST_F(FInputTextTest, TutorialTextsWordHowTheActionIsTriggeredThenTakeTheIcons)
{
	Bind(TEXT("Jump"), TEXT("Gamepad_FaceButton_Bottom"));
	Bind(TEXT("Cycle"), TEXT("MouseScrollUp"));
	// The wording comes wholly from this map, so the caller decides the words and their language.
	const TMap<EInputActionType, FText> Types = {
		{EInputActionType::HOLD, FText::FromString(TEXT("Hold"))},
		{EInputActionType::PRESS, FText::FromString(TEXT("Press"))},
		{EInputActionType::SCROLL, FText::FromString(TEXT("Scroll"))},
	};
	// Types is captured by reference, which holds because the map lives as long as the lambda. The
	// pad family and vendor are fixed; the controller flag alone varies.
	const auto Tutorial = [&Types](const TCHAR* Text, bool bController) {
		return Lib::FormatInputActionTutorial_Manual(nullptr, FText::FromString(Text), Types, bController, true, EControllerVendor::Sandor).ToString();
	};
	// The trigger placeholder has two forms: {ActionType_Jump} gives the word for a press,
	// {ActionType_Hold_Jump} the word for a hold. Both find the action by the name at the end.
	EXPECT_EQ(Tutorial(TEXT("{ActionType_Jump} {Action_Jump}"), true), TEXT("Press ") + Glyph(0xE003));
	EXPECT_EQ(Tutorial(TEXT("{ActionType_Hold_Jump} {Action_Jump} to glide"), true), TEXT("Hold ") + Glyph(0xE003) + TEXT(" to glide"));
	// The mouse wheel cannot be held, so its key overrides the Hold in the placeholder and the
	// word is Scroll.
	EXPECT_EQ(Tutorial(TEXT("{ActionType_Hold_Cycle} {Action_Cycle}"), false), TEXT("Scroll ") + Glyph(0xE207));
	// Without a trigger placeholder the text goes through the icon formatter alone.
	EXPECT_EQ(Tutorial(TEXT("{Action_Jump}"), true), PC(TEXT("{Action_Jump}")));
	EXPECT_EQ(Tutorial(TEXT("Plain"), true), TEXT("Plain"));

	// The flag asks for the hold wording, and the wheel key again goes before it; for an ordinary
	// key such as E the flag decides between Hold and Press.
	EXPECT_EQ(Lib::GetInputActionType(Types, true, FKey(TEXT("MouseScrollUp"))).ToString(), TEXT("Scroll"));
	EXPECT_EQ(Lib::GetInputActionType(Types, true, FKey(TEXT("E"))).ToString(), TEXT("Hold"));
	EXPECT_EQ(Lib::GetInputActionType(Types, false, FKey(TEXT("E"))).ToString(), TEXT("Press"));
	// A map without the wanted type gives an empty text and not a default word.
	EXPECT_TRUE(Lib::GetInputActionType({}, false, FKey(TEXT("E"))).IsEmpty());
}
