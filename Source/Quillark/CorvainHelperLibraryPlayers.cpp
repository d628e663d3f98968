// The helper library's player helpers: time since, direction to the camera, nearest and all players.
#include "CorvainHelperLibrary.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Math/NumericLimits.h"
#include "MathUtil.h"

namespace
{
// Answers where a point lies as seen by a player's camera and finds player characters in a world.
// The camera methods pass through this gate, so a missing or dying player gives fixed fallback
// values instead of a camera read. ReadPlayerCamera captures one view that GetViewToCamera can
// then use for many points, and GetViewToPlayerCamera chains the two for a single point. The
// searches walk the world's player characters on each call and keep no cache.
bool GetLiveCamera(const APlayerCharacter* Player, FVector& OutLocation, FRotator& OutRotation)
{
	if (!IsValid(Player) || Player->IsActorBeingDestroyed())
	{
		return false;
	}
	Player->GetCameraTransform(OutLocation, OutRotation);
	return true;
}

FVector Flattened(FVector Vector, bool bFlatten)
{
	if (bFlatten)
	{
		Vector.Z = 0.f;
	}
	return Vector;
}

// CameraForward is the camera rotation's vector.
float DotToPoint(const FVector& Camera, const FVector& CameraForward, const FVector& Point, bool bCheckIn2D)
{
	// Flattening shortens the forward vector of a pitched camera, so it is brought back to unit
	// length. At 60 degrees down it would be 0.5 long and a point straight ahead would score only
	// 0.5.
	const FVector Forward = bCheckIn2D ? UMathUtil::UnitOrZero(Flattened(CameraForward, true)) : CameraForward;
	const FVector ToPoint = UMathUtil::UnitOrZero(Flattened(Point - Camera, bCheckIn2D));
	return FVector::DotProduct(Forward, ToPoint);
}

// Only the offset is flattened; the full camera rotation is still undone. With a camera pitched 30
// degrees down, a level point ahead therefore comes out at about (0.87, 0, 0.5).
FVector RelativeDirToPoint(const FVector& Camera, const FRotator& Rotation, const FVector& Point, bool bCheckIn2D)
{
	return Rotation.UnrotateVector(UMathUtil::UnitOrZero(Flattened(Point - Camera, bCheckIn2D)));
}
}

float UCorvainHelperLibrary::SecondsSince(float PreviousTime, const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	// Without a world the answer is 0, the same as for something that happened just now.
	// PreviousTime has to come from the same world clock.
	return World != nullptr ? World->GetTimeSeconds() - PreviousTime : 0.f;
}

float UCorvainHelperLibrary::GetDotToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D)
{
	FVector Camera;
	FRotator Rotation;
	if (!GetLiveCamera(Player, Camera, Rotation))
	{
		// -1 is the value for a point directly behind, so a missing camera reads as looking away.
		return -1.f;
	}
	return DotToPoint(Camera, Rotation.Vector(), Point, bCheckIn2D);
}

FVector UCorvainHelperLibrary::GetRelativeDirToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D)
{
	FVector Camera;
	FRotator Rotation;
	if (!GetLiveCamera(Player, Camera, Rotation))
	{
		return FVector::ZeroVector;
	}
	return RelativeDirToPoint(Camera, Rotation, Point, bCheckIn2D);
}

// Gives both answers from one camera read, with the same fallbacks as the two single methods.
void UCorvainHelperLibrary::GetViewToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D, float& OutDot, FVector& OutRelativeDir)
{
	FPlayerCameraView View;
	if (!ReadPlayerCamera(Player, View))
	{
		OutDot = -1.f;
		OutRelativeDir = FVector::ZeroVector;
		return;
	}
	GetViewToCamera(View, Point, bCheckIn2D, OutDot, OutRelativeDir);
}

// OutView is written only on success, so the result must be checked before the view is used.
bool UCorvainHelperLibrary::ReadPlayerCamera(const APlayerCharacter* Player, FPlayerCameraView& OutView)
{
	FVector Camera;
	FRotator Rotation;
	if (!GetLiveCamera(Player, Camera, Rotation))
	{
		return false;
	}
	OutView.Location = Camera;
	OutView.Rotation = Rotation;
	// The axes are taken from the very rotation stored above, so the two describe the same moment.
	OutView.Axes = Player->GetCameraAxes(Rotation);
	return true;
}

void UCorvainHelperLibrary::GetViewToCamera(const FPlayerCameraView& View, const FVector& Point, bool bCheckIn2D, float& OutDot, FVector& OutRelativeDir)
{
	OutDot = DotToPoint(View.Location, View.Axes.Forward, Point, bCheckIn2D);
	OutRelativeDir = View.Axes.Unrotate(UMathUtil::UnitOrZero(Flattened(Point - View.Location, bCheckIn2D)));
}

// Null when there is no local controller, as on a dedicated server, or when its pawn is of another
// class.
APlayerCharacter* UCorvainHelperLibrary::GetLocalPlayerCharacter(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	const UGameInstance* GameInstance = World != nullptr ? World->GetGameInstance() : nullptr;
	const APlayerController* Controller = GameInstance != nullptr ? GameInstance->GetFirstLocalPlayerController(World) : nullptr;
	return IsValid(Controller) ? Controller->GetPawn<APlayerCharacter>() : nullptr;
}

// Appends to InArray without clearing it, so a reused array keeps its earlier entries.
void UCorvainHelperLibrary::GetAllPlayersCharacter(const UObject* WorldContextObject, bool bOnlyAlive, TArray<APlayerCharacter*>& InArray)
{
	UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		APlayerCharacter* Character = *It;
		const UHealthComponent* Health = Character->GetHealthComponent();
		// When only living players are wanted, one without a health component is left out.
		if (!bOnlyAlive || (Health != nullptr && Health->IsAlive()))
		{
			InArray.Add(Character);
		}
	}
}

// OutNearestPlayer is not written when no player is found, so the caller must set it beforehand.
// Dead players are considered as well.
void UCorvainHelperLibrary::GetNearestPlayerAndDistanceSqr(const UObject* WorldContextObj, const FVector& Location, APlayerCharacter*& OutNearestPlayer, float& OutDistanceSqr)
{
	OutDistanceSqr = TNumericLimits<float>::Max();
	const UWorld* World = IsValid(WorldContextObj) ? WorldContextObj->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	// Strictly nearer only: of equals, the one the world lists first stays.
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		const USceneComponent* Root = It->GetRootComponent();
		const float DistanceSqr = FVector::DistSquared(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector, Location);
		if (DistanceSqr < OutDistanceSqr)
		{
			OutDistanceSqr = DistanceSqr;
			OutNearestPlayer = *It;
		}
	}
}

APlayerCharacter* UCorvainHelperLibrary::GetNearestPlayer(const UObject* WorldContextObj, const FVector& Location)
{
	// Has to start as null, since the search leaves it alone when it finds nobody.
	APlayerCharacter* Nearest = nullptr;
	float DistanceSqr = 0.f;
	GetNearestPlayerAndDistanceSqr(WorldContextObj, Location, Nearest, DistanceSqr);
	return Nearest;
}

bool UCorvainHelperLibrary::IsPlayerInactive(const APlayerState* PlayerState)
{
	// A missing player state counts as inactive.
	return PlayerState == nullptr || PlayerState->IsInactive();
}

UProgressManager* UCorvainHelperLibrary::GetProgressManager(const UObject* WorldContextObject)
{
	return UProgressManager::Get(WorldContextObject);
}
