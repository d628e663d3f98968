// A placed hook-shot target: its placement check in front of the anchor and its minimap marker.
#include "Components/ArrowComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/HitResult.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/LevelObjects/HookShotTarget.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupWorldTest.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// Places a target at a fixed spot and puts walls around its anchor to see what the placement
	// check reports. The anchor is Where and the target has no rotation, so an offset with
	// negative X lies behind it. Target and wall are spawned anew for each row of the table, and
	// the marker test drives the target through the host player's inventory event instead.
	class FHookShotTargetTest : public FPickupWorldTest
	{
	protected:
		// A target facing +X 1000 units beside the player; the placement trace runs from 50
		// units behind the anchor along -X up to it.
		AHookShotTarget* SpawnTarget() { return World->SpawnActor<AHookShotTarget>(Where, FRotator::ZeroRotator); }

		// A blocking box of Extent centred Offset from the anchor.
		AActor* SpawnWall(const FVector& Offset, const FVector& Extent)
		{
			AActor* Wall = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Where + Offset));
			// A plain actor has no component of its own, so the box gives it both its collision
			// and its root.
			UBoxComponent* Box = NewObject<UBoxComponent>(Wall, TEXT("Box"));
			Box->InitBoxExtent(Extent);
			// Extent and collision profile are set before registration, so the box joins the
			// physics scene with its final size and responses.
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Wall->SetRootComponent(Box);
			Box->RegisterComponent();
			// The actor had no root when it was spawned and could not hold the transform given
			// then, so the location is set again now that the box is the root.
			Wall->SetActorLocation(Where + Offset);
			return Wall;
		}

		const FVector Where = FVector(0.f, 1000.f, 200.f);
	};
}

TEST_F(FHookShotTargetTest, ThePlacementIsValidOnlyWithNothingInTheFiftyUnitsBehindTheAnchor)
{
	const struct
	{
		const TCHAR* Name;
		FVector WallOffset;
		FVector WallExtent;
		bool bValid;
		// Whether the warning is expected to name the wall; otherwise it names 'None'.
		bool bNamesWall;
	} Rows[] = {
		{TEXT("open space (a wall 60 units back)"), FVector(-80.f, 0.f, 0.f), FVector(10.f), true, false},
		{TEXT("a wall across the segment"), FVector(-25.f, 0.f, 0.f), FVector(5.f, 100.f, 100.f), false, true},
		{TEXT("the trace starts inside a wall"), FVector(-50.f, 0.f, 0.f), FVector(20.f, 100.f, 100.f), false, true},
	};
	// The first wall lies wholly behind the start of the trace. The second covers X -30 to -20,
	// inside the segment. The third covers -70 to -30 and so contains the start at -50, which must
	// count as blocked too.
	for (const auto& Row : Rows)
	{
		AHookShotTarget* Target = SpawnTarget();
		AActor* Wall = SpawnWall(Row.WallOffset, Row.WallExtent);
		FHitResult Hit;
		FString Warning;
		EXPECT_EQ(Target->IsValidPlacement(Hit, Warning), Row.bValid) << Row.Name;
		const FString Named = Row.bNamesWall ? Wall->GetName() : FString(TEXT("None"));
		// The text is expected for a valid placement as well, so callers must go by the returned
		// bool and not by whether Warning is empty.
		EXPECT_EQ(Warning, FString::Printf(TEXT("Warning: HookShotTarget '%s' has '%s' blocking Player collisions in front of it, and Hookshotting will most likely fail."),
			*Target->GetName(), *Named)) << Row.Name;
		// Both go before the next row, which uses the same spot and would otherwise meet the old
		// wall.
		Target->Destroy();
		Wall->Destroy();
	}
}

TEST_F(FHookShotTargetTest, TheMarkerShowsOnceTheLocalPlayersHookShotIsEnabled)
{
	AHookShotTarget* Target = SpawnTarget();
	// The marker's hidden state is read after a step, before the event that reveals it.
	Step();
	EXPECT_EQ(Target->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::TemporaryNotVisible);
	EXPECT_EQ(Target->MinimapObject->ObjectType, EMinimapObjectType::HookshotTarget);
	HostCharacter()->Inventory->OnHookShotEnabled.Broadcast(false);
	EXPECT_EQ(Target->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible) << "enabled outside gameplay shows it too";
	EXPECT_NE(Target->OrientationArrowComponent, nullptr);
	EXPECT_EQ(Target->OrientationArrowComponent->GetAttachParent(), static_cast<USceneComponent*>(Target->HookShotTargetComponent));
}
