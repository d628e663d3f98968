// The helper library's player helpers: time since, direction to the camera, nearest and all players.
#include "CorvainHelperLibrary.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Math/NumericLimits.h"
#include "MathUtil.h"

namespace
{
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
}

float UCorvainHelperLibrary::SecondsSince(float PreviousTime, const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetTimeSeconds() - PreviousTime : 0.f;
}

float UCorvainHelperLibrary::GetDotToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D)
{
	FVector Camera;
	FRotator Rotation;
	if (!GetLiveCamera(Player, Camera, Rotation))
	{
		return -1.f;
	}
	const FVector Forward = bCheckIn2D ? UMathUtil::UnitOrZero(Flattened(Rotation.Vector(), true)) : Rotation.Vector();
	const FVector ToPoint = UMathUtil::UnitOrZero(Flattened(Point - Camera, bCheckIn2D));
	return FVector::DotProduct(Forward, ToPoint);
}

FVector UCorvainHelperLibrary::GetRelativeDirToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D)
{
	FVector Camera;
	FRotator Rotation;
	if (!GetLiveCamera(Player, Camera, Rotation))
	{
		return FVector::ZeroVector;
	}
	return Rotation.UnrotateVector(UMathUtil::UnitOrZero(Flattened(Point - Camera, bCheckIn2D)));
}

APlayerCharacter* UCorvainHelperLibrary::GetLocalPlayerCharacter(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	const UGameInstance* GameInstance = World != nullptr ? World->GetGameInstance() : nullptr;
	const APlayerController* Controller = GameInstance != nullptr ? GameInstance->GetFirstLocalPlayerController(World) : nullptr;
	return IsValid(Controller) ? Controller->GetPawn<APlayerCharacter>() : nullptr;
}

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
		if (!bOnlyAlive || (Health != nullptr && Health->IsAlive()))
		{
			InArray.Add(Character);
		}
	}
}

APlayerCharacter* UCorvainHelperLibrary::GetNearestPlayer(const UObject* WorldContextObject, FVector Location)
{
	TArray<APlayerCharacter*> Players;
	GetAllPlayersCharacter(WorldContextObject, false, Players);
	APlayerCharacter* Nearest = nullptr;
	float NearestDistanceSquared = TNumericLimits<float>::Max();
	for (APlayerCharacter* Player : Players)
	{
		const float DistanceSquared = FVector::DistSquared(Player->GetActorLocation(), Location);
		if (DistanceSquared < NearestDistanceSquared)
		{
			Nearest = Player;
			NearestDistanceSquared = DistanceSquared;
		}
	}
	return Nearest;
}

UProgressManager* UCorvainHelperLibrary::GetProgressManager(const UObject* WorldContextObject)
{
	return UProgressManager::Get(WorldContextObject);
}
