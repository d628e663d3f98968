// The gameplay statics' spawn patterns and the easy player teleport.
#include "CorvainGameplayStatics.h"

#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "EasyTeleportLatentAction.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/PlayerCharacter.h"

int32 UCorvainGameplayStatics::GetWeightedRandomIndex(const TArray<float>& Weights, const FRandomStream& Stream)
{
	float Total = 0.f;
	for (const float Weight : Weights)
	{
		Total += Weight;
	}
	// The caller's stream advances: its seed is mutable, as in the engine, so peers that share a
	// seed stay in step however many draws each selection takes.
	const float Threshold = Stream.GetFraction() * Total;
	if (Weights.IsEmpty())
	{
		return -1;
	}
	float RunningSum = 0.f;
	for (int32 Index = 0; Index < Weights.Num(); ++Index)
	{
		RunningSum += Weights[Index];
		if (RunningSum >= Threshold)
		{
			return Index;
		}
	}
	return Weights.Num() - 1;
}

TArray<FVector> UCorvainGameplayStatics::GetSunflowerLocationPatternAtLocation(FVector Origin, int32 NumberOfPoints, float SpaceBetweenPoints)
{
	TArray<FVector> Points;
	for (int32 Index = 1; Index <= NumberOfPoints; ++Index)
	{
		const float Angle = static_cast<float>(Index) * 2.3999631f;
		const float Radius = FMath::Sqrt(static_cast<float>(Index)) * SpaceBetweenPoints;
		Points.Add(FVector(Origin.X + FMath::Cos(Angle) * Radius, Origin.Y + FMath::Sin(Angle) * Radius, Origin.Z));
	}
	return Points;
}

void UCorvainGameplayStatics::EasyPlayerTeleport(UObject* WorldContextObject, APlayerCharacter* PlayerCharacter, FVector Location, FRotator Rotation, FLatentActionInfo LatentInfo, FVector OverrideStreamingSize)
{
	UWorld* World = IsValid(WorldContextObject) && GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	ULevelGenStreamingFocus* Focus = IsValid(PlayerCharacter) ? PlayerCharacter->FindComponentByClass<ULevelGenStreamingFocus>() : nullptr;
	if (World == nullptr || Focus == nullptr)
	{
		return;
	}
	FLatentActionManager& Manager = World->GetLatentActionManager();
	if (Manager.FindExistingAction<FEasyTeleportLatentAction>(LatentInfo.CallbackTarget, LatentInfo.UUID) != nullptr)
	{
		return;
	}
	if (!Focus->IsAddedToStreamer())
	{
		Focus->SetPositionDimensionsOverride(Location, OverrideStreamingSize);
		Focus->AddToStreamer();
	}
	Manager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, new FEasyTeleportLatentAction(PlayerCharacter, Location, Rotation, Focus, LatentInfo));
}

int32 UCorvainGameplayStatics::PostEventAtPlayer(UObject* WorldContextObject, UAkAudioEvent* AkEvent, int32 PlayerIndex)
{
	const ACharacter* Character = UGameplayStatics::GetPlayerCharacter(WorldContextObject, PlayerIndex);
	if (Character == nullptr)
	{
		return -1;
	}
	const USceneComponent* Root = Character->GetRootComponent();
	const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FRotator Rotation = Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	return UAkGameplayStatics::PostEventAtLocation(AkEvent, Location, Rotation, FString(), WorldContextObject);
}

int32 UCorvainGameplayStatics::PostEventAtPlayerCamera(UObject* WorldContextObject, UAkAudioEvent* AkEvent, int32 PlayerIndex)
{
	const APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContextObject, PlayerIndex);
	const APlayerCameraManager* Camera = Controller ? Controller->PlayerCameraManager : nullptr;
	if (Camera == nullptr)
	{
		return -1;
	}
	return UAkGameplayStatics::PostEventAtLocation(AkEvent, Camera->GetCameraLocation(), Camera->GetCameraRotation().GetInverse(), FString(), WorldContextObject);
}

int32 UCorvainGameplayStatics::PostEventToPlayerSounds(UObject* WorldContextObject, UAkAudioEvent* AkEvent, int32 PlayerIndex)
{
	const APlayerCharacter* Player = GetLocalThirdPersonPlayerCharacter(WorldContextObject);
	UAkComponent* Sounds = Player ? Player->Sounds : nullptr;
	return Sounds ? Sounds->PostAkEvent(AkEvent, 0, FString()) : -1;
}
