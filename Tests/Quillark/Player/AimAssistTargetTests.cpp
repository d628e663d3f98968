/*
 * Checks a target component mostly through its own state: which component it takes as body, how a
 * settings override runs out, and where its capsule lies relative to a line. The body cases build
 * bare actors part by part, registering the target last and reading its choice straight
 * afterwards. The override and geometry cases use the fixture's block-mounted target instead, and
 * the override case also drives the controller's assist, since the countdown happens in the
 * assist's update.
 */
#include "AimAssistTestFixture.h"

#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Aiming/AimAssistTweakables.h"

namespace
{
	enum class EPart : uint8
	{
		Arrow,
		Capsule,
		Mesh,
		QueryOnlyMesh,
	};

	class FAimAssistTargetTest : public FAimAssistTest
	{
	protected:
		// An actor with a plain root, the parts in order, and a target under the first part (or
		// under the root without parts).
		UAimAssistTargetComponent* TargetWith(TArrayView<const EPart> Parts, TArray<UPrimitiveComponent*>& OutParts)
		{
			AActor* Owner = World->SpawnActor<AActor>(FVector(1000.f, 0.f, 200.f), FRotator::ZeroRotator);
			USceneComponent* Root = NewObject<USceneComponent>(Owner);
			Owner->SetRootComponent(Root);
			Root->RegisterComponent();
			for (const EPart Part : Parts)
			{
				UPrimitiveComponent* Primitive = nullptr;
				switch (Part)
				{
				case EPart::Arrow: Primitive = NewObject<UArrowComponent>(Owner); break;
				case EPart::Capsule: Primitive = NewObject<UCapsuleComponent>(Owner); break;
				case EPart::Mesh:
				case EPart::QueryOnlyMesh: Primitive = NewObject<USkeletalMeshComponent>(Owner); break;
				}
				// An arrow keeps its class's own collision setting, which has no physics; the
				// others are set explicitly so that no case rests on a class default.
				if (Part != EPart::Arrow)
				{
					Primitive->SetCollisionEnabled(Part == EPart::QueryOnlyMesh ? ECollisionEnabled::QueryOnly : ECollisionEnabled::QueryAndPhysics);
				}
				// The parts are siblings under the root, so only their order of creation tells
				// them apart.
				Primitive->SetupAttachment(Root);
				Primitive->RegisterComponent();
				OutParts.Add(Primitive);
			}
			// Created after the parts, so they are all on the actor when registration picks the
			// body.
			UAimAssistTargetComponent* Target = NewObject<UAimAssistTargetComponent>(Owner);
			Target->SetupAttachment(OutParts.Num() > 0 ? static_cast<USceneComponent*>(OutParts[0]) : Root);
			Target->RegisterComponent();
			return Target;
		}
	};
}

// The body: the parent when it has physics collision, else the first skeletal mesh with it, else
// the first primitive with it, else the parent whatever it is.
TEST_F(FAimAssistTargetTest, TheBodyIsTheFirstPhysicalSkeletonOrPrimitiveOrElseTheParent)
{
	struct FCase
	{
		const char* Name;
		TArray<EPart> Parts;
		// Index into both Parts and the components built from it, which share one order. With
		// arrow, capsule, mesh it is 2: the skeletal search comes before the general one, so the
		// capsule at 1 is passed over.
		int32 Body;
		bool bSkeleton;
	};
	const FCase Cases[] = {
		{"only an arrow as parent", {EPart::Arrow}, 0, false},
		{"a capsule parent wins", {EPart::Capsule, EPart::Mesh}, 0, false},
		{"under an arrow: the mesh after the capsule", {EPart::Arrow, EPart::Capsule, EPart::Mesh}, 2, true},
		{"under an arrow: the mesh before the capsule", {EPart::Arrow, EPart::Mesh, EPart::Capsule}, 1, true},
		{"under an arrow: a query-only mesh is never taken", {EPart::Arrow, EPart::QueryOnlyMesh, EPart::Capsule}, 2, false},
	};
	for (const FCase& Case : Cases)
	{
		// Fresh for each case: TargetWith appends, and attaches to entry 0, which in a reused
		// array would belong to the previous actor.
		TArray<UPrimitiveComponent*> Parts;
		const UAimAssistTargetComponent* Target = TargetWith(Case.Parts, Parts);
		EXPECT_EQ(Target->AssistBody, Parts[Case.Body]) << Case.Name;
		EXPECT_EQ(Target->AssistSkeleton != nullptr, Case.bSkeleton) << Case.Name;
		// A body that is set need not be usable: the arrow is kept as the last resort, yet fails
		// this check.
		EXPECT_EQ(UAimAssistTargetComponent::IsBodyValidForAssist(Target->AssistBody), Case.Parts[Case.Body] != EPart::Arrow) << Case.Name;
	}
}

// An override hides a target for 0.1 s of updates; each assist that lists it counts it down.
TEST_F(FAimAssistTargetTest, AnOverrideHidesTheTargetForATenthOfASecondOfEveryAssistsUpdates)
{
	TScopedTweakable<bool> Sync(AimAssistTweakables::AsyncLosCheck, false);
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 0.f, 200.f));
	FAimAssistSettings Hidden;
	Hidden.bEnableAimAssist = false;
	Hidden.FrictionMultiplier = 0.5f;
	Target->OverrideAimAssistSettings(Hidden);
	EXPECT_FALSE(Target->IsAimAssistable());
	EXPECT_EQ(Target->GetFrictionMultiplier(), 0.5f);
	Update(0.05f);
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), nullptr);
	// 0.1 - 0.05 - 0.05 leaves nothing, and the target is chosen in this same update, so the
	// countdown comes before the eligibility check.
	Update(0.05f);
	EXPECT_EQ(AimAssist()->GetAimAssistTargetComponent(), Target) << "the override ran out";
	EXPECT_EQ(Target->GetFrictionMultiplier(), 1.f);

	UAimAssistComponent* Second = NewObject<UAimAssistComponent>(Controller());
	Second->RegisterComponent();
	ASSERT_TRUE(Second->GetLiveComponents().Contains(Target)) << "a later assist takes the targets already playing";
	Target->OverrideAimAssistSettings(Hidden);
	Update(0.04f);
	Second->UpdateAimAssistTargets(0.04f, Character);
	// 0.1 - 0.04 - 0.04: two assists use up the time twice as fast, where one alone would leave
	// 0.06.
	EXPECT_NEAR(Target->OverrideTimer, 0.02f, 1e-6f);
	EXPECT_FALSE(Target->IsAimAssistable());
}

// The capsule geometry: distances to the vertical axis segment, the facing point on a capsule
// around it, and the axis point itself for a line through the axis.
TEST_F(FAimAssistTargetTest, CapsulePointsFaceTheLineAndSitOnTheAxisForALineThroughIt)
{
	UAimAssistTargetComponent* Target = AddTarget(FVector(1000.f, 0.f, 200.f));
	// The roll must not tip the capsule: the expected points below still assume a vertical axis.
	Target->SetWorldRotation(FRotator(0.f, 0.f, 90.f));
	struct FCase
	{
		const char* Name;
		FVector From, To;
		float Distance;
		FVector Body;
	};
	// Distances run to the axis, not the surface. The axis ends at height 300, so a line at 400 is
	// 100 away and its body point is 300 + 50 = 350. At 220 the line meets the axis, leaving no
	// direction in which to step out by the radius.
	const FCase Cases[] = {
		{"beside the axis", FVector(0.f, 200.f, 250.f), FVector(2000.f, 200.f, 250.f), 200.f, FVector(1000.f, 50.f, 250.f)},
		{"over the top end", FVector(0.f, 0.f, 400.f), FVector(2000.f, 0.f, 400.f), 100.f, FVector(1000.f, 0.f, 350.f)},
		{"through the axis", FVector(0.f, 0.f, 220.f), FVector(2000.f, 0.f, 220.f), 0.f, FVector(1000.f, 0.f, 220.f)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(Target->GetDistanceFromLineToCenter(Case.From, Case.To), Case.Distance, 1e-3f) << Case.Name;
		FVector OnLine;
		FVector OnBody;
		EXPECT_TRUE(Target->ClosestPointOnCapsuleAgainstLine(Case.From, Case.To, 50.f, OnLine, OnBody));
		EXPECT_TRUE(OnBody.Equals(Case.Body, 1e-3f)) << Case.Name << " " << TCHAR_TO_UTF8(*OnBody.ToString());
	}
}
