/*
 * Binds a particle component to a player held by weak pointer and copies that player's values into
 * the effect's parameters. BeginPlay picks the target and hooks the two update events, which both
 * lead to UpdatePlayerParameters; EndPlay undoes this in turn. With bUsePlayerMeshResource set,
 * SetTargetPlayer also hands over the player's mesh and listens to its MeshResourceEnabled event.
 */
#include "Game/Components/PlayerKZWParticleComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"

const FName UPlayerKZWParticleComponent::PlayerSkeletalMeshName(TEXT("PlayerSkeletalMesh"));

void UPlayerKZWParticleComponent::BeginPlay()
{
	Super::BeginPlay();
	APlayerCharacter* Owner = Cast<APlayerCharacter>(GetOwner());
	// A target given before play began is kept; the owner only fills an empty place.
	if (bOwnerAsTargetPlayer && !TargetPlayer.IsValid() && IsValid(Owner) && !Owner->IsActorBeingDestroyed())
	{
		SetTargetPlayer(Owner);
	}
	OnUpdateParameters.AddUObject(this, &UPlayerKZWParticleComponent::UpdatePlayerParameters);
	OnUpdateParametersDelta.AddUObject(this, &UPlayerKZWParticleComponent::UpdatePlayerParametersDelta);
}

void UPlayerKZWParticleComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	OnUpdateParameters.RemoveAll(this);
	OnUpdateParametersDelta.RemoveAll(this);
	// Takes this component off the player's event while the target is still known.
	SetTargetPlayer(nullptr);
	Super::EndPlay(EndPlayReason);
}

void UPlayerKZWParticleComponent::SetTargetPlayer(APlayerCharacter* Player)
{
	if (IsValid(Player) && !Player->IsActorBeingDestroyed())
	{
		// Setting the same player again changes nothing, so its mesh is not handed over a second
		// time.
		if (TargetPlayer.Get() == Player)
		{
			return;
		}
		// Must come before DropBindings, which reads TargetPlayer without a check.
		TargetPlayer = Player;
		if (bUsePlayerMeshResource)
		{
			Player->MeshResourceEnabled.AddUniqueDynamic(this, &UPlayerKZWParticleComponent::MeshResourceEnabled);
			DropBindings(false);
			SetSkeletalMeshComponent(PlayerSkeletalMeshName, Player->GetMesh());
		}
		return;
	}
	// A target already gone has no event left to unbind from, and DropBindings could not be called
	// on it.
	if (bUsePlayerMeshResource && TargetPlayer.IsValid())
	{
		DropBindings(true);
	}
	TargetPlayer.Reset();
}

void UPlayerKZWParticleComponent::DropBindings(bool bUnbinding) const
{
	FMulticastScriptDelegate& Event = TargetPlayer->MeshResourceEnabled;
	// Works on a copy, because Remove changes the event's own list during the loop.
	const TArray<FScriptDelegate> Bindings = Event.GetInvocationList();
	for (int32 Index = Bindings.Num() - 1; Index >= 0; --Index)
	{
		const UObject* Object = Bindings[Index].GetUObject();
		if (!IsValid(Object) || (bUnbinding && Object == this))
		{
			Event.Remove(Bindings[Index]);
		}
	}
}

void UPlayerKZWParticleComponent::MeshResourceEnabled(bool bEnabled)
{
	if (!bEnabled)
	{
		Deactivate();
	}
	else if (TargetPlayer.IsValid())
	{
		RefreshSkeletalMeshComponent(TargetPlayer->GetMesh());
	}
}

// Each enabled value under its name; a ground without a blocking hit keeps its last value.
void UPlayerKZWParticleComponent::UpdatePlayerParameters()
{
	// Once the target is gone, the parameters keep their last values.
	const APlayerCharacter* Player = TargetPlayer.Get();
	if (Player == nullptr)
	{
		return;
	}
	const USceneComponent* Root = Player->GetRootComponent();
	const USkeletalMeshComponent* Mesh = Player->GetMesh();
	if (bIsRemotePlayerParam)
	{
		SetIntParameter(IsRemotePlayerParamName, Player->HasBeenLocallyControlled() ? 0 : 1);
	}
	if (bPlayerPositionParam)
	{
		// A missing root writes zero, whereas a missing mesh further down writes nothing and
		// leaves the old value.
		SetVectorParameter(PlayerPositionParamName, Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	}
	if (bPlayerRotationParam)
	{
		SetRotatorParameter(PlayerRotationParamName, Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator);
	}
	if (bPlayerVelocityParam)
	{
		SetVectorParameter(PlayerVelocityParamName, Player->GetVelocity());
	}
	if (bPlayerMeshPositionParam && Mesh != nullptr)
	{
		SetVectorParameter(PlayerMeshPositionParamName, Mesh->GetComponentLocation());
	}
	if (bPlayerMeshRotationParam && Mesh != nullptr)
	{
		SetRotatorParameter(PlayerMeshRotationParamName, Mesh->GetComponentRotation());
	}
	if (bPlayerGroundPosParam)
	{
		const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
		// Two sources for the ground: the floor the movement component last stored, or the
		// character's own hit below it. If there is no movement component, the first gives null
		// and the parameter is left alone.
		const FHitResult* Floor = bUseLastWalkedOnPlayerGroundPos ? (Movement != nullptr ? &Movement->CurrentFloor.HitResult : nullptr) : &Player->GetFloorHitBelow();
		if (Floor != nullptr && Floor->bBlockingHit)
		{
			SetVectorParameter(PlayerGroundPosParamName, Floor->ImpactPoint);
		}
	}
}
