/*
 * Times how a prompt's placeholders are replaced by bound keys, and how a single key's icon text
 * is looked up. Both go through static functions of UCorvainHelperLibrary. The formatting
 * benchmark first refills the process-wide input settings, and those bindings remain after it
 * ends. The icon benchmark asks for its four keys once, untimed, before it counts allocations.
 */
#include "AllocationCounter.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGameTypes.h"
#include "GameFramework/InputSettings.h"
#include "ZRNInputBlueprintLibrary.h"

#include <benchmark/benchmark.h>

// Prompts are formatted when a widget refreshes its texts, icons looked up per key drawn.
// Budgets: a prompt of three placeholders over 120 bindings 20 us; a key's icon 200 ns with no
// allocation once its tables are built.
namespace
{
	// 100 actions and 20 axes, each bound to a keyboard key and a pad button.
	void BindManyActions()
	{
		UInputSettings* Settings = UInputSettings::GetInputSettings();
		// The benchmark library may call a benchmark function several times while it settles the
		// iteration count. Emptying the mappings and resetting the library's bindings gives each
		// call the same table.
		Settings->ActionMappings.Empty();
		Settings->AxisMappings.Empty();
		UZRNInputBlueprintLibrary::ResetBindings();
		const TCHAR* const PadKeys[] = {TEXT("Gamepad_FaceButton_Bottom"), TEXT("Gamepad_FaceButton_Right"), TEXT("Gamepad_LeftShoulder"), TEXT("Gamepad_DPad_Up")};
		for (int32 Index = 0; Index < 100; ++Index)
		{
			const FName Name(*FString::Printf(TEXT("Action%d"), Index));
			Settings->AddActionMapping(FInputActionKeyMapping(Name, FKey(TEXT("E"))));
			// The four pad buttons repeat in turn: Action0 gets the bottom face button and
			// Action99, as 99 % 4 = 3, the D-pad's up.
			Settings->AddActionMapping(FInputActionKeyMapping(Name, FKey(PadKeys[Index % 4])));
		}
		for (int32 Index = 0; Index < 20; ++Index)
		{
			const FName Name(*FString::Printf(TEXT("Axis%d"), Index));
			Settings->AddAxisMapping(FInputAxisKeyMapping(Name, FKey(TEXT("W")), 1.f));
			Settings->AddAxisMapping(FInputAxisKeyMapping(Name, FKey(TEXT("Gamepad_LeftY")), 1.f));
		}
		Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Jump"), FKey(TEXT("SpaceBar"))));
		Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Jump"), FKey(TEXT("Gamepad_FaceButton_Bottom"))));
	}

	void BM_FormatInputActionPC(benchmark::State& State)
	{
		BindManyActions();
		// Jump and Action99 are bound as actions, Axis19 only as an axis although its placeholder
		// starts with Action_, and no mapping is named Unused, so lookups that miss are timed too.
		const FText Prompt = FText::FromString(TEXT("Press {Action_Jump} to jump, {Action_Action99} to dash and {Axis_Unused}{Action_Axis19} to move"));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UCorvainHelperLibrary::FormatInputActionPC(nullptr, Prompt));
		}
	}
	BENCHMARK(BM_FormatInputActionPC)->Unit(benchmark::kMicrosecond);

	void BM_GetKeyIconTextOfType(benchmark::State& State)
	{
		const FKey Keys[] = {FKey(TEXT("SpaceBar")), FKey(TEXT("Gamepad_FaceButton_Bottom")), FKey(TEXT("Gamepad_Special_Left")), FKey(TEXT("#"))};
		// Runs parallel to Keys: entry N says whether key N is asked for as a controller key.
		const bool Controller[] = {false, true, true, false};
		for (int32 Index = 0; Index < 4; ++Index)
		{
			benchmark::DoNotOptimize(UCorvainHelperLibrary::GetKeyIconTextOfType(Keys[Index], Controller[Index], Index != 2, EControllerVendor::XBox));
		}
		int32 Index = 0;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UCorvainHelperLibrary::GetKeyIconTextOfType(Keys[Index], Controller[Index], Index != 2, EControllerVendor::XBox));
			// The mask wraps 3 + 1 = 4 back to 0, which works only because the number of keys is a
			// power of two; a fifth key would need a modulo.
			Index = (Index + 1) & 3;
		}
		// The plain total, not an average, so a single allocation in the whole run shows as 1.
		State.counters["allocations"] = double(AllocationCounter::Stop());
	}
	BENCHMARK(BM_GetKeyIconTextOfType);
}
