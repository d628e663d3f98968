// The body place a parasite takes as the host makes it: the one its definition asks for while no
// held parasite has it, else a random free one, and once all five are taken any of the five.
#include "FixedRandSeeds.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

namespace
{
	const TCHAR* const PlacementArtefacts = TEXT(R"({
		"Parasites": {
			"OnLeftArm": { "Type": "Parasite", "ParasitePlacement": "LeftArm" },
			"OnRightArm": { "Type": "Parasite", "ParasitePlacement": "RightArm" },
			"AlsoRightArm": { "Type": "Parasite", "ParasitePlacement": "RightArm" },
			"OnLeftLeg": { "Type": "Parasite", "ParasitePlacement": "LeftLeg" },
			"OnRightLeg": { "Type": "Parasite", "ParasitePlacement": "RightLeg" },
			"OnBack": { "Type": "Parasite", "ParasitePlacement": "Back" },
			"OnTail": { "Type": "Parasite", "ParasitePlacement": "Tail" },
			"Anywhere": { "Type": "Parasite" }
		}
	})");


	struct FPlacementCase
	{
		const TCHAR* Label;
		TArray<const TCHAR*> Held;
		const TCHAR* Parasite;
		int32 Seed;
		const TCHAR* Expected;
	};

	class FParasitePlacementTest : public FPickupWorldTest
	{
	protected:
		static void SetUpTestSuite() { ASSERT_TRUE(LoadTestItemDefinitions(TEXT("ParasitePlacement"), PlacementArtefacts)); }
		static void TearDownTestSuite() { ResetTestItemDefinitions(); }
	};
}

TEST_F(FParasitePlacementTest, EachParasiteTakesItsPlaceOrAFreeOneAtRandom)
{
	const TArray<const TCHAR*> AllFive{TEXT("OnLeftArm"), TEXT("OnRightArm"), TEXT("OnLeftLeg"), TEXT("OnRightLeg"), TEXT("OnBack")};
	const FPlacementCase Cases[] = {
		{TEXT("a free requested place"), {TEXT("OnLeftArm")}, TEXT("OnRightArm"), FixedRandSeeds::Drawing10000, TEXT("RightArm")},
		// Free: LeftArm, LeftLeg, RightLeg, Back; 10000 of 32767 times 4 is index 1.
		{TEXT("a taken requested place"), {TEXT("OnRightArm")}, TEXT("AlsoRightArm"), FixedRandSeeds::Drawing10000, TEXT("LeftLeg")},
		{TEXT("a place of no body list, free"), {}, TEXT("OnTail"), FixedRandSeeds::Drawing10000, TEXT("Tail")},
		// 20000 of 32767 times 5 is index 3.
		{TEXT("no request, nothing held"), {}, TEXT("Anywhere"), FixedRandSeeds::Drawing20000, TEXT("RightLeg")},
		{TEXT("the sixth of five, the largest draw"), AllFive, TEXT("Anywhere"), FixedRandSeeds::DrawingMaximum, TEXT("Back")},
		// All five again; 10000 of 32767 times 5 is index 1, the taken place it asked for.
		{TEXT("the sixth of five, a requested place"), AllFive, TEXT("AlsoRightArm"), FixedRandSeeds::Drawing10000, TEXT("RightArm")},
	};
	for (const FPlacementCase& Case : Cases)
	{
		UMetaModifierOwnerComponent* Owner = HostCharacter()->GetMetaModifierOwner();
		Owner->DestroyAllMetaModifiers();
		Step(2);
		for (const TCHAR* Name : Case.Held)
		{
			Owner->SpawnMetaModifier(Name);
		}
		FMath::RandInit(Case.Seed);
		Owner->SpawnMetaModifier(Case.Parasite);
		const UMetaModifierComponent* Placed = Cast<UMetaModifierComponent>(Owner->GetMetaModifier(Case.Parasite));
		ASSERT_NE(Placed, nullptr) << Case.Label;
		EXPECT_EQ(Placed->VisualActorDynamicPlacement.ToString(), Case.Expected) << Case.Label;
	}
}
