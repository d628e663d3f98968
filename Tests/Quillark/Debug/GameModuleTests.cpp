// The module's entry point as the engine calls it, and the settings it registers at load for the
// tweakables window.
#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

// With C linkage the symbol is the bare function name, so this declaration must match the module's
// exported entry point letter for letter or the test program does not link.
extern "C" IModuleInterface* InitializeModule_Quillark();

// The unique pointer takes over the raw pointer the entry point returns and deletes the module at
// the end of the test, with StartupModule and ShutdownModule both left uncalled.
TEST(GameModule, TheEntryPointMakesAGameModuleTheEngineMayReloadAndShutDown)
{
	// Made, not started: its start-up installs the content stand-ins for the whole process.
	TUniquePtr<IModuleInterface> Module(InitializeModule_Quillark());
	ASSERT_TRUE(Module.IsValid());
	EXPECT_TRUE(Module->IsGameModule());
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
}

TEST(GameModule, TheTweakablesWindowsSettingsAreRegisteredWithTheirDefaultsAndRanges)
{
	struct FExpected
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		float Min;
		float Max;
	};
	// Min and Max are compared for the Float rows only; in the Bool and LinearColor rows they just
	// fill the struct.
	const FExpected Table[] = {
		{TEXT("corvain__debug__tweakables__font_scale"), EZRNTweakableType::Float, 0.5f, 3.f},
		{TEXT("corvain__debug__tweakables__layout_button_area_width"), EZRNTweakableType::Float, 50.f, 250.f},
		{TEXT("corvain__debug__tweakables__layout_input_field_width"), EZRNTweakableType::Float, 25.f, 150.f},
		{TEXT("corvain__debug__tweakables__layout_label_min_width"), EZRNTweakableType::Float, 50.f, 500.f},
		{TEXT("corvain__debug__tweakables__layout_label_spacing"), EZRNTweakableType::Float, 0.f, 50.f},
		{TEXT("corvain__debug__tweakables__layout_show_int_field_buttons"), EZRNTweakableType::Bool, 0.f, 1.f},
		{TEXT("corvain__debug__tweakables__txt_name_changed"), EZRNTweakableType::LinearColor, 0.f, 1.f},
		{TEXT("corvain__debug__tweakables__txt_name_normal"), EZRNTweakableType::LinearColor, 0.f, 1.f},
		{TEXT("corvain__debug__tweakables__txt_name_selected"), EZRNTweakableType::LinearColor, 0.f, 1.f},
		{TEXT("corvain__debug__tweakables__txt_value_out_of_range"), EZRNTweakableType::LinearColor, 0.f, 1.f},
		{TEXT("corvain__debug__tweakables__txt_value_selected"), EZRNTweakableType::LinearColor, 0.f, 1.f},
		{TEXT("corvain__debug__tweakables__txt_value_selected_bg"), EZRNTweakableType::LinearColor, 0.f, 1.f},
	};
	for (const FExpected& Row : Table)
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Row.Name);
		// An assertion, not an expectation: a missing name ends the test here, before the next
		// line or the lambdas below dereference a null result.
		ASSERT_NE(Tweakable, nullptr) << TCHAR_TO_UTF8(Row.Name);
		EXPECT_EQ(Tweakable->Type, Row.Type) << TCHAR_TO_UTF8(Row.Name);
		if (Row.Type == EZRNTweakableType::Float)
		{
			EXPECT_EQ(Tweakable->RangeMin, Row.Min) << TCHAR_TO_UTF8(Row.Name);
			EXPECT_EQ(Tweakable->RangeMax, Row.Max) << TCHAR_TO_UTF8(Row.Name);
		}
	}
	// Value is an untyped pointer, so the cast is right only for a name whose Type the table lists
	// as Float; Colour below depends on LinearColor in the same way. Both read what the pointer
	// holds now, so the defaults are found only while nothing earlier in the process has changed
	// the settings.
	const auto Float = [](const TCHAR* Name) { return *static_cast<const float*>(FZRNTweakableRegistry::FindTweakable(Name)->Value); };
	const auto Colour = [](const TCHAR* Name) { return *static_cast<const FLinearColor*>(FZRNTweakableRegistry::FindTweakable(Name)->Value); };
	EXPECT_EQ(Float(TEXT("corvain__debug__tweakables__font_scale")), 1.f);
	EXPECT_EQ(Float(TEXT("corvain__debug__tweakables__layout_button_area_width")), 132.f);
	EXPECT_EQ(Float(TEXT("corvain__debug__tweakables__layout_label_spacing")), 8.f);
	EXPECT_FALSE(*static_cast<const bool*>(FZRNTweakableRegistry::FindTweakable(TEXT("corvain__debug__tweakables__layout_show_int_field_buttons"))->Value));
	EXPECT_EQ(Colour(TEXT("corvain__debug__tweakables__txt_name_changed")), FLinearColor(1.f, 0.4f, 0.4f, 1.f));
	EXPECT_EQ(Colour(TEXT("corvain__debug__tweakables__txt_value_selected_bg")), FLinearColor(0.f, 0.f, 0.1f, 1.f));
}
