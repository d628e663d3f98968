// The HUD's tweakables and the warning indicators' ones: each resolves by name with its type,
// default and range, and every default of the HUD's families lies inside its registered range.
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
	// Each number a record holds, as doubles: its value, or its default.
	TArray<double> Components(const FZRNTweakable& Tweakable, bool bDefault)
	{
		// Data is untyped, so the switch below must pick the element type and count that the
		// record's storage really has; too large a count would read past its end.
		const void* Data = bDefault ? Tweakable.DefaultValue : Tweakable.Value;
		TArray<double> Out;
		// Each float is widened to double without rounding, so a stored 0.95f comes out as
		// double(0.95f), which is not the double 0.95. Expected values have to be written with
		// that in mind.
		auto Floats = [&](int32 Count) { for (int32 Index = 0; Index < Count; ++Index) Out.Add(static_cast<const float*>(Data)[Index]); };
		auto Ints = [&](int32 Count) { for (int32 Index = 0; Index < Count; ++Index) Out.Add(static_cast<const int32*>(Data)[Index]); };
		switch (Tweakable.Type)
		{
		case EZRNTweakableType::Float: Floats(1); break;
		case EZRNTweakableType::Vector2D: Floats(2); break;
		case EZRNTweakableType::Vector: Floats(3); break;
		case EZRNTweakableType::Vector4:
		case EZRNTweakableType::LinearColor: Floats(4); break;
		case EZRNTweakableType::Int: Ints(1); break;
		case EZRNTweakableType::IntPoint: Ints(2); break;
		case EZRNTweakableType::IntVector: Ints(3); break;
		case EZRNTweakableType::IntVector4: Ints(4); break;
		// A type without a case of its own lands here and is read as a single bool, giving 1.0 or
		// 0.0. A new numeric type needs its own case above, or its number shrinks to that.
		default: Out.Add(*static_cast<const bool*>(Data) ? 1.0 : 0.0); break;
		}
		return Out;
	}

	bool IsOfTheHUD(const FString& Name)
	{
		for (const TCHAR* Prefix : {TEXT("corvain__hud__"), TEXT("corvain__minimap__"), TEXT("corvain__player__bullet_indicator__"), TEXT("corvain__player__enemy_indicator__")})
		{
			if (Name.StartsWith(Prefix))
			{
				return true;
			}
		}
		return false;
	}
}

TEST(HUDTweakables, EveryDefaultOfTheHUDsFamiliesLiesInsideItsRange)
{
	// Counts the records that were really checked. Without the final check on it, an empty
	// registry or a changed prefix would let the test pass with nothing compared.
	int32 Walked = 0;
	FZRNTweakableRegistry::Get().ForEachTweakable([&](const FZRNTweakable& Tweakable) {
		const FString Name = Tweakable.GetName().ToString();
		if (!IsOfTheHUD(Name) || Tweakable.Type == EZRNTweakableType::Bool || Tweakable.Type == EZRNTweakableType::Trigger)
		{
			// This leaves the lambda for one record; the walk goes on with the next.
			return;
		}
		++Walked;
		// A record has one range for all its components, so a vector default of (1, 1, 1) with the
		// range 0.01 to 2 is compared three times.
		for (const double Value : Components(Tweakable, true))
		{
			// Both ends count as inside: vertical_placement_scale has the default 1 and the
			// maximum 1, and passes.
			EXPECT_TRUE(Value >= Tweakable.RangeMin && Value <= Tweakable.RangeMax) << *Name << " " << Value << " outside " << Tweakable.RangeMin << ".." << Tweakable.RangeMax;
		}
	});
	EXPECT_GT(Walked, 0);
}

TEST(HUDTweakables, TheIndicatorsTwentyNineResolveWithTheirTypesDefaultsAndRanges)
{
	struct FCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		// One number per component, in the order Components returns them; a bool is written as 0.0
		// or 1.0.
		TArray<double> Default;
		float Min;
		float Max;
	};
	using T = EZRNTweakableType;
	const TCHAR* const B = TEXT("corvain__player__bullet_indicator__");
	const TCHAR* const E = TEXT("corvain__player__enemy_indicator__");
	// The fractions carry the f suffix because the arrays are compared exactly: the registry's
	// floats are widened to double, and a plain 0.95 would not equal the widened 0.95f. 1.0 is the
	// same number in both types.
	const TArray<double> Orange({0.95f, 0.61f, 0.07f, 1.0});
	// Names are given without their prefix, which Check puts in front. The 13 rows here and the 16
	// of the enemy indicator make the 29 of the test's name.
	const FCase BulletCases[] = {
		{TEXT("distance_offset"), T::Float, {0.0}, -100.f, 100.f},
		{TEXT("draw_debug"), T::Bool, {0.0}, -1000.f, 1000.f},
		{TEXT("draw_indicator_meshes"), T::Bool, {1.0}, -1000.f, 1000.f},
		{TEXT("draw_trajectory_lines"), T::Bool, {0.0}, -1000.f, 1000.f},
		{TEXT("ignore_on_screen"), T::Bool, {1.0}, -1000.f, 1000.f},
		{TEXT("scale_offset"), T::Vector, {1.0, 1.0, 1.0}, 0.01f, 2.f},
		{TEXT("trajectory_lines_color_hit"), T::LinearColor, Orange, -1000.f, 1000.f},
		{TEXT("trajectory_lines_color_nohit"), T::LinearColor, Orange, -1000.f, 1000.f},
		{TEXT("trajectory_lines_only_hits"), T::Bool, {0.0}, -1000.f, 1000.f},
		{TEXT("trajectory_lines_width"), T::Float, {1.25}, 0.01f, 3.f},
		{TEXT("vertical_placement_offset"), T::Float, {0.0}, -100.f, 100.f},
		{TEXT("vertical_placement_scale"), T::Float, {1.0}, 0.01f, 1.f},
		{TEXT("warning_time"), T::Float, {1.0}, 0.01f, 5.f},
	};
	const FCase ThreatCases[] = {
		{TEXT("enabled"), T::Bool, {1.0}, -1000.f, 1000.f},
		{TEXT("hide_camera_angle"), T::Float, {180.0}, 0.f, 360.f},
		{TEXT("include_onscreen"), T::Bool, {1.0}, -1000.f, 1000.f},
		{TEXT("only_attacking"), T::Bool, {1.0}, -1000.f, 1000.f},
		{TEXT("only_attacking_if_any"), T::Bool, {0.0}, -1000.f, 1000.f},
		{TEXT("ring_enabled"), T::Bool, {1.0}, -1000.f, 1000.f},
		{TEXT("ring_mesh_count"), T::Int, {100.0}, 0.f, 400.f},
		{TEXT("ring_mesh_scale"), T::Float, {0.02f}, 0.f, 1.f},
		{TEXT("scale_mod_attacking"), T::Float, {0.4f}, -2.f, 2.f},
		{TEXT("scale_mod_not_attacking"), T::Float, {-0.5}, -2.f, 2.f},
		{TEXT("state_interpolation"), T::Bool, {0.0}, -1000.f, 1000.f},
		{TEXT("use_meshes"), T::Bool, {0.0}, -1000.f, 1000.f},
		{TEXT("vertical_offset"), T::Int, {0.0}, -150.f, 150.f},
		{TEXT("vertical_offset_up"), T::Int, {0.0}, -150.f, 150.f},
		{TEXT("vertical_offset_up_camera_pitch_begin"), T::Float, {20.0}, -90.f, 90.f},
		{TEXT("vertical_offset_up_camera_pitch_end"), T::Float, {45.0}, -90.f, 90.f},
	};
	// A failed ASSERT returns from this lambda alone, so a name that does not resolve ends its own
	// case before the null pointer is read, while the loops still check the remaining rows.
	auto Check = [](const TCHAR* Prefix, const FCase& Case) {
		const FString Name = FString(Prefix) + Case.Name;
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Name);
		ASSERT_NE(Tweakable, nullptr) << *Name;
		EXPECT_EQ(Tweakable->Type, Case.Type) << *Name;
		EXPECT_EQ(Components(*Tweakable, true), Case.Default) << *Name;
		// The live value is read from the process-wide registry, so a test that changes one of
		// these tweakables must put it back, or this line fails depending on the order of the
		// tests.
		EXPECT_EQ(Components(*Tweakable, false), Case.Default) << *Name << ": the value starts at the default";
		EXPECT_EQ(Tweakable->RangeMin, Case.Min) << *Name;
		EXPECT_EQ(Tweakable->RangeMax, Case.Max) << *Name;
	};
	for (const FCase& Case : BulletCases)
	{
		Check(B, Case);
	}
	for (const FCase& Case : ThreatCases)
	{
		Check(E, Case);
	}
}
