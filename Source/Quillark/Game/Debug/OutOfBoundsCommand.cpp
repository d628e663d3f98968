// The console command of the out-of-bounds manager.
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Damage/OutOfBoundsManager.h"
#include "Game/Debug/BiomeBootWait.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "HAL/IConsoleManager.h"
#include "Math/NumericLimits.h"

DEFINE_LOG_CATEGORY_STATIC(LogOutOfBoundsCommand, Log, All);

namespace
{
	// The bounds outline nearest to Location: its closest point, and whether Location is inside
	// any outline. False without an outline.
	bool FindNearestEdge(UWorld& World, const AOutOfBoundsManager& Manager, const FVector& Location, FVector& OutEdge, bool& bOutInside)
	{
		bOutInside = false;
		float Nearest = MAX_flt;
		for (TActorIterator<AActor> It(&World, Manager.BoundsSplineClass.Get()); It && Manager.BoundsSplineClass != nullptr; ++It)
		{
			const USplineComponent* Spline = It->FindComponentByClass<USplineComponent>();
			if (Spline == nullptr)
			{
				continue;
			}
			bOutInside |= AOutOfBoundsManager::CountCrossings(*Spline, Location) % 2 == 1;
			const FVector Edge = Spline->FindLocationClosestToWorldLocation(Location, ESplineCoordinateSpace::World);
			const float Distance = FVector::DistSquared2D(Edge, Location);
			if (Distance < Nearest)
			{
				Nearest = Distance;
				OutEdge = Edge;
			}
		}
		return Nearest < MAX_flt;
	}

	// Hovers the player Distance beyond the nearest edge (inside for a negative one), on the line
	// from where it stands, for the rest of the run.
	void PutOutOfBounds(UWorld& World, float Distance)
	{
		APlayerCharacter* Player = BiomeBootWait::FirstPlayer(World);
		TActorIterator<AOutOfBoundsManager> Manager(&World);
		FVector Edge = FVector::ZeroVector;
		bool bInside = false;
		if (!IsValid(Player) || !Manager || !FindNearestEdge(World, **Manager, Player->GetActorLocation(), Edge, bInside))
		{
			UE_LOG(LogOutOfBoundsCommand, Warning, TEXT("Quillark.Player.OutOfBounds: no player, out-of-bounds manager or bounds outline"));
			return;
		}
		const FVector Location = Player->GetActorLocation();
		const FVector Out = (bInside ? Edge - Location : Location - Edge).GetSafeNormal2D();
		const FVector Target(Edge.X + Out.X * Distance, Edge.Y + Out.Y * Distance, Location.Z);
		// Flying, so it stays there without ground under it, and not taken back as stuck in the air.
		Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
		Player->EnableStuckCheck = false;
		Player->SetActorLocation(Target, false, nullptr, ETeleportType::TeleportPhysics);
		UE_LOG(LogOutOfBoundsCommand, Log, TEXT("OutOfBounds: Player 0 put %.0f beyond the bounds' edge at (%.0f, %.0f)"), Distance, Target.X, Target.Y);
	}

	// "Quillark.Player.OutOfBounds <distance>": puts the first player that far beyond the nearest
	// edge of the bounds (inside it for a distance below 0), once the generated level has booted.
	void OutOfBounds(const TArray<FString>& Args, UWorld* World)
	{
		float Distance = 0.f;
		if (World == nullptr)
		{
			return;
		}
		if (Args.Num() != 1 || !LexTryParseString(Distance, *Args[0]) || !FMath::IsFinite(Distance))
		{
			UE_LOG(LogOutOfBoundsCommand, Warning, TEXT("Quillark.Player.OutOfBounds: give a distance (below 0: inside)"));
			return;
		}
		BiomeBootWait::RunOnceBooted(*World, [Distance](UWorld& Booted) { PutOutOfBounds(Booted, Distance); });
	}

	FAutoConsoleCommandWithWorldAndArgs OutOfBoundsCommand(TEXT("Quillark.Player.OutOfBounds"),
		TEXT("Puts the first player the given distance beyond the nearest edge of the bounds"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&OutOfBounds), ECVF_Cheat);
}
