#include "BiomeWorldTest.h"
#include "CorvainGameState.h"
#include "Game/Biomes/PlayerEnvironmentTweakables.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentLightDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/EnvironmentWindDataAsset.h"
#include "Game/Environment/MapEnvironmentComponent.h"
#include "ZRNFogModifierComponent.h"
#include "ZRNLightModifierComponent.h"

#include <gtest/gtest.h>

namespace
{
	class FEnvironmentControllerTest : public FBiomeWorldTest
	{
	protected:
		void TearDown() override
		{
			PlayerEnvironmentTweakables::DebugForceRainIntensity.GetMutable() = -1.f;
			FBiomeWorldTest::TearDown();
		}

		UEnvironmentControllerComponent* Controller() const { return GameState()->GetEnvironmentController(); }

		template <typename T>
		T* Make()
		{
			T* Asset = NewObject<T>(GetTransientPackage());
			Asset->AddToRoot();
			Rooted.Add(Asset);
			return Asset;
		}

		UEnvironmentRainDataAsset* Rain(float Wetness)
		{
			UEnvironmentRainDataAsset* Asset = Make<UEnvironmentRainDataAsset>();
			Asset->DrynessWetness = Wetness;
			return Asset;
		}

		UEnvironmentFogDataAsset* Fog(float Density)
		{
			UEnvironmentFogDataAsset* Asset = Make<UEnvironmentFogDataAsset>();
			Asset->ExponentialHeightFog.FogDensity = {true, Density};
			return Asset;
		}

		float TargetWetness() const { return Controller()->GetTargetRainAsset()->DrynessWetness; }
		const FModifiableValueFloat& TargetDensity() const { return Controller()->GetTargetFogAsset()->ExponentialHeightFog.FogDensity; }
	};
}

TEST_F(FEnvironmentControllerTest, IdsStartAtOneAreNeverReusedAndAnEmptyPushIsRefused)
{
	EXPECT_EQ(UEnvironmentControllerComponent::GetEnvironmentController(World), Controller());
	EXPECT_EQ(Controller()->PushElement(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3), -1);
	EXPECT_TRUE(Controller()->GetElements().IsEmpty());
	EXPECT_EQ(Controller()->PushFogElement(Fog(0.1f), 0), 1);
	EXPECT_EQ(Controller()->PushRainElement(Rain(0.5f), 0), 2);
	Controller()->PopElement(1);
	Controller()->PopElement(77);
	EXPECT_EQ(Controller()->PushWindElement(Make<UEnvironmentWindDataAsset>(), -3), 3);
	ASSERT_EQ(Controller()->GetElements().Num(), 2);
	EXPECT_EQ(Controller()->GetElements()[1].Priority, 7) << "the caller's priority plus 10";
}

TEST_F(FEnvironmentControllerTest, KindsResolveApartAndPoppingAllGoesBackToTheMap)
{
	GameState()->GetMapEnvironment()->RainDataAsset = Rain(0.2f);
	const int32 RainId = Controller()->PushRainElement(Rain(0.7f), 0);
	const int32 FogId = Controller()->PushFogElement(Fog(0.3f), 0);
	EXPECT_FLOAT_EQ(TargetWetness(), 0.7f);
	EXPECT_FLOAT_EQ(TargetDensity().Value, 0.3f);
	EXPECT_FLOAT_EQ(Controller()->GetMapRainAsset()->DrynessWetness, 0.2f) << "the map's rain leaves the pushes out";

	Controller()->PopElement(RainId);
	EXPECT_FLOAT_EQ(TargetWetness(), 0.2f);
	EXPECT_TRUE(TargetDensity().bOverride) << "the fog push stays in force";

	Controller()->PopElement(FogId);
	EXPECT_FLOAT_EQ(TargetWetness(), 0.2f);
	EXPECT_FALSE(Controller()->GetTargetFogAsset()->ExponentialHeightFog.HasActiveModifiers());
}

TEST_F(FEnvironmentControllerTest, TheHighestPriorityWinsAndEqualOnesKeepPushOrder)
{
	Controller()->PushFogElement(Fog(0.1f), 5);
	Controller()->PushFogElement(Fog(0.2f), 5);
	EXPECT_FLOAT_EQ(TargetDensity().Value, 0.2f) << "the later of two equal pushes";
	Controller()->PushFogElement(Fog(0.3f), 4);
	EXPECT_FLOAT_EQ(TargetDensity().Value, 0.2f);
	Controller()->PushFogElement(Fog(0.4f), 6);
	EXPECT_FLOAT_EQ(TargetDensity().Value, 0.4f);
}

TEST_F(FEnvironmentControllerTest, WithoutALightTheLightModifierGoesOffAtTheNextTick)
{
	UEnvironmentLightDataAsset* Light = Make<UEnvironmentLightDataAsset>();
	Light->DirectionalLightTag = TEXT("Sun");
	Light->DirectionalLightData.Intensity = {true, 3.f};
	const int32 Id = Controller()->PushElement(nullptr, nullptr, nullptr, nullptr, Light, nullptr, 0);
	Step(3);
	ASSERT_TRUE(Controller()->GetLightModifier()->IsActive());
	EXPECT_EQ(Controller()->GetLightModifier()->DirectionalLightTag, FName(TEXT("Sun")));
	EXPECT_EQ(Controller()->GetLightModifier()->Priority, 100);

	Controller()->PopElement(Id);
	EXPECT_TRUE(Controller()->GetLightModifier()->IsActive()) << "until the tick";
	Step(3);
	EXPECT_FALSE(Controller()->GetLightModifier()->IsActive());
}

TEST_F(FEnvironmentControllerTest, AFogThatOverridesSwitchesTheFogModifierOnAndEases)
{
	Controller()->PushFogElement(Fog(1.f), 0);
	Step(3);
	UZRNFogModifierComponent* Modifier = Controller()->GetFogModifier();
	ASSERT_TRUE(Modifier->IsActive());
	const float Eased = Modifier->ExponentialHeightFog.FogDensity.Value;
	EXPECT_GT(Eased, 0.02f);
	EXPECT_LT(Eased, 1.f) << "a recalculation clears the snap: the fog eases at the asset's speed";
	Step(120);
	EXPECT_NEAR(Modifier->ExponentialHeightFog.FogDensity.Value, 1.f, 1e-3f);
}

TEST_F(FEnvironmentControllerTest, AWetnessOfMinusOneIsClampedIntoTheAttributesBounds)
{
	UEnvironmentAttributesAsset* Attributes = Make<UEnvironmentAttributesAsset>();
	Attributes->MinValues.Rain = Rain(0.f);
	Attributes->MaxValues.Rain = Rain(1.f);
	Controller()->PushElement(Attributes, Rain(-1.f), nullptr, nullptr, nullptr, nullptr, 0);
	EXPECT_FLOAT_EQ(TargetWetness(), 0.f);
}

TEST_F(FEnvironmentControllerTest, TheForcedRainTweakableOverridesEveryRainValueUntilMinusOne)
{
	Controller()->PushRainElement(Rain(1.f), 0);
	PlayerEnvironmentTweakables::DebugForceRainIntensity.GetMutable() = 0.5f;
	Step(3);
	const UEnvironmentRainDataAsset* Current = Controller()->GetCurrentRainAsset();
	EXPECT_FLOAT_EQ(Current->DrynessWetness, 0.5f);
	EXPECT_FLOAT_EQ(Current->RainParticleIntensity, 0.5f);
	EXPECT_FLOAT_EQ(Current->RainPostProcessIntensity, 0.5f);
	EXPECT_FLOAT_EQ(Current->LightningIntensity, 0.5f);

	PlayerEnvironmentTweakables::DebugForceRainIntensity.GetMutable() = -1.f;
	Step(3);
	EXPECT_GT(Current->DrynessWetness, 0.5f);
	EXPECT_LT(Current->DrynessWetness, 1.f);
	EXPECT_LT(Current->RainParticleIntensity, 0.5f) << "eases back towards the element's 0";
}

TEST_F(FEnvironmentControllerTest, TheRainSwitchHoldsTheRainAtNothingButTheForcedRainStillWins)
{
	Controller()->PushRainElement(Rain(1.f), 0);
	Step(30);
	const UEnvironmentRainDataAsset* Current = Controller()->GetCurrentRainAsset();
	ASSERT_GT(Current->DrynessWetness, 0.f);
	Controller()->SetRainEnabled(false);
	Step(3);
	EXPECT_FLOAT_EQ(Current->DrynessWetness, 0.f) << "at its next update, not eased";
	EXPECT_FLOAT_EQ(Controller()->GetRainParticleIntensity(), 0.f);
	PlayerEnvironmentTweakables::DebugForceRainIntensity.GetMutable() = 0.25f;
	Step(3);
	EXPECT_FLOAT_EQ(Current->RainParticleIntensity, 0.25f);
	PlayerEnvironmentTweakables::DebugForceRainIntensity.GetMutable() = -1.f;
	Controller()->SetRainEnabled(true);
	Step(3);
	EXPECT_GT(Current->DrynessWetness, 0.f) << "switched on, it eases back towards the element's rain";
}

// Seed 7 of three generators takes generator 1; a negative seed never picks one and lerps the
// bounds by the first fraction of a stream seeded with it (0.891369... for -7).
TEST_F(FEnvironmentControllerTest, AVariantPicksAGeneratorBySeedOrLerpsTheBounds)
{
	UEnvironmentAttributesAsset* Attributes = Make<UEnvironmentAttributesAsset>();
	for (float Wetness : {0.1f, 0.2f, 0.3f})
	{
		Attributes->Generators.AddDefaulted_GetRef().Rain = Rain(Wetness);
	}
	Attributes->MinValues.Rain = Rain(0.f);
	Attributes->MaxValues.Rain = Rain(10.f);
	struct FCase
	{
		int32 Seed;
		float Expected;
	};
	for (const FCase& Case : {FCase{7, 0.2f}, FCase{-7, 8.91369104385376f}, FCase{3, 0.1f}})
	{
		UEnvironmentRainDataAsset* Slot = nullptr;
		Attributes->ApplyEnvironmentVariant(Slot, GetTransientPackage(), Case.Seed);
		ASSERT_NE(Slot, nullptr) << Case.Seed;
		EXPECT_NEAR(Slot->DrynessWetness, Case.Expected, 1e-5f) << Case.Seed;
	}
	UEnvironmentWindDataAsset* Untouched = nullptr;
	Attributes->ApplyEnvironmentVariant(Untouched, GetTransientPackage(), 7);
	EXPECT_EQ(Untouched, nullptr) << "no wind anywhere in the attributes";
}

TEST_F(FEnvironmentControllerTest, GustSpeedsFollowTheSetGustBounds)
{
	struct FCase
	{
		const TCHAR* Name;
		float MinOfMin, MinOfMax, MaxOfMin, MaxOfMax;
		float Gusts[2];
		float Expected[2];
	};
	// L is the larger set minimum of the two bounds, U the smaller set maximum.
	const FCase Cases[] = {
	    {TEXT("both bounds"), 2.f, 3.f, 8.f, 6.f, {1.f, 9.f}, {3.f, 6.f}},
	    {TEXT("lower only"), 2.f, -1.f, -1.f, -1.f, {1.f, 9.f}, {2.f, 9.f}},
	    {TEXT("upper only"), -1.f, -1.f, 5.f, -1.f, {4.f, 9.f}, {4.f, 5.f}},
	    {TEXT("maximum below the minimum"), -1.f, -1.f, 5.f, -1.f, {4.f, 3.f}, {4.f, 4.f}},
	    {TEXT("none set"), -1.f, -1.f, -1.f, -1.f, {4.f, 9.f}, {4.f, -1.f}},
	};
	for (const FCase& Case : Cases)
	{
		UEnvironmentWindDataAsset* Min = Make<UEnvironmentWindDataAsset>();
		UEnvironmentWindDataAsset* Max = Make<UEnvironmentWindDataAsset>();
		Min->MinGustWindSpeed = Case.MinOfMin;
		Max->MinGustWindSpeed = Case.MinOfMax;
		Min->MaxGustWindSpeed = Case.MaxOfMin;
		Max->MaxGustWindSpeed = Case.MaxOfMax;
		UEnvironmentWindDataAsset* Wind = Make<UEnvironmentWindDataAsset>();
		Wind->MinGustWindSpeed = Case.Gusts[0];
		Wind->MaxGustWindSpeed = Case.Gusts[1];
		Wind->ClampTo(nullptr, Min, Max);
		EXPECT_FLOAT_EQ(Wind->MinGustWindSpeed, Case.Expected[0]) << Case.Name;
		EXPECT_FLOAT_EQ(Wind->MaxGustWindSpeed, Case.Expected[1]) << Case.Name;
	}
}
