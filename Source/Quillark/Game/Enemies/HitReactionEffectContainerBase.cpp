/*
 * Turns one hit into particle parameters and hands sounds to the effect's audio components.
 * SetDamageEvent first brings the hit's direction and position into the mesh's space, choosing the
 * bone and position from the impact point or, without one, from the damage source, and then writes
 * each parameter whose name is set. SetParticleAudio works apart from it and matches sounds to
 * components by event name.
 */
#include "Game/Enemies/HitReactionEffectContainerBase.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Audio/ParticleAudioComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/Character.h"

namespace
{
bool IsLiveHitActor(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

// The mesh's bone nearest Location and that bone's index; -1 when none.
int32 FindNearestBoneIndex(const USkeletalMeshComponent* Mesh, const FVector& Location, FVector* OutBoneWorld)
{
	const FName Bone = Mesh->FindClosestBone(Location, OutBoneWorld, 0.f, false);
	return Bone.IsNone() ? -1 : Mesh->GetBoneIndex(Bone);
}
}

FName AHitReactionEffectContainerBase::DefaultParameterName(EParameter Parameter)
{
	// The order must follow EParameter, whose value is the index: BoneIndex is 4 and gives
	// bone_index. The names are made on the first call.
	static const FName Names[] = {TEXT("hit_pos"), TEXT("hit_dir"), TEXT("time_since_hit"), TEXT("owner_mesh"), TEXT("bone_index"), TEXT("hit_type"), TEXT("color")};
	return Names[static_cast<uint8>(Parameter)];
}

int32 AHitReactionEffectContainerBase::GetHitType(const FCorvainDamageEvent& Event, const UHealthComponent* HealthComp)
{
	// The two bits combine: a multiplier of 1.5 on a stunned owner gives 3, while exactly 1.05 on
	// an owner that is not stunned gives 0.
	int32 Type = Event.LocalDamageMultiplier > MultipliedHitThreshold ? 1 : 0;
	if (IsValid(HealthComp) && HealthComp->GetStunState() == ECharacterStunState::Stunned)
	{
		Type |= 2;
	}
	return Type;
}

void AHitReactionEffectContainerBase::SetDamageEvent_Implementation(const FCorvainDamageEvent& InDamageEvent, UHealthComponent* HealthComp)
{
	// Stored before the checks below, so the hit can be read even when no parameter can be set.
	DamageEvent = InDamageEvent;
	UKZWParticleComponent* Particles = GetKZWParticleComponent();
	ACharacter* Character = IsValid(HealthComp) && !HealthComp->IsBeingDestroyed() ? Cast<ACharacter>(HealthComp->GetOwner()) : nullptr;
	USkeletalMeshComponent* Mesh = IsLiveHitActor(Character) ? Character->GetMesh() : nullptr;
	if (!IsValid(Particles) || Particles->IsBeingDestroyed() || Mesh == nullptr)
	{
		return;
	}
	const FTransform& MeshTransform = Mesh->GetComponentTransform();
	// Only the rotation is undone, so the mesh's scale does not change the direction's length.
	const FVector LocalDirection = MeshTransform.GetRotation().Inverse().RotateVector(DamageEvent.DamageDirection);
	FVector LocalPosition = FVector::ZeroVector;
	if (!MeshResourceName.IsNone())
	{
		Particles->SetSkeletalMeshComponent(MeshResourceName, Mesh);
	}
	int32 BoneIndex = -1;
	const AActor* Source = DamageEvent.DamageSource.Get();
	// A zero impact point counts as not given; the bone nearest the source then stands in for it,
	// and that bone's place becomes the position.
	if (!DamageEvent.ImpactPoint.IsZero())
	{
		LocalPosition = MeshTransform.InverseTransformPosition(DamageEvent.ImpactPoint);
		BoneIndex = FindNearestBoneIndex(Mesh, DamageEvent.ImpactPoint, nullptr);
	}
	else if (IsLiveHitActor(Source))
	{
		const FVector SourceLocation = Source->GetRootComponent() != nullptr ? Source->GetActorLocation() : FVector::ZeroVector;
		FVector BoneWorld;
		BoneIndex = FindNearestBoneIndex(Mesh, SourceLocation, &BoneWorld);
		// With no bone found, the position stays at the mesh's own origin.
		if (BoneIndex >= 0)
		{
			LocalPosition = MeshTransform.InverseTransformPosition(BoneWorld);
		}
	}
	if (!BoneIndexPropertyName.IsNone())
	{
		// The index is written even when it is -1, so the effect has to cope with no bone.
		Particles->SetIntParameter(BoneIndexPropertyName, BoneIndex);
	}
	if (!HitTypePropertyName.IsNone())
	{
		Particles->SetIntParameter(HitTypePropertyName, GetHitType(DamageEvent, HealthComp));
	}
	const AEnemyBase* Enemy = Cast<AEnemyBase>(Character);
	FColor Colour;
	// Without an override the parameter is not written, and the effect keeps the colour it has.
	if (Enemy != nullptr && !ColorPropertyName.IsNone() && Enemy->TryGetParticleColorOverride(EEnemyParticleColorType::Damaged, Colour, NAME_None))
	{
		Particles->SetColorParameter(ColorPropertyName, FLinearColor(Colour));
	}
	const FVector Direction = bDataInWorldSpace ? MeshTransform.GetRotation().RotateVector(LocalDirection) : LocalDirection;
	// For an unrotated, unscaled mesh at (100, 0, 0), an impact at (130, 0, 50) is (30, 0, 50) in
	// mesh space and comes back as (130, 0, 50) in world space.
	const FVector Position = bDataInWorldSpace ? MeshTransform.TransformPosition(LocalPosition) : LocalPosition;
	if (!HitDirPropertyName.IsNone())
	{
		Particles->SetFloat3Parameter(HitDirPropertyName, Direction);
	}
	if (!HitPosPropertyName.IsNone())
	{
		Particles->SetFloat3Parameter(HitPosPropertyName, Position);
	}
}

void AHitReactionEffectContainerBase::SetParticleAudio_Implementation(const TMap<FName, UAkAudioEvent*>& Events)
{
	// No sounds given (most enemies): no component's event to look up.
	if (Events.IsEmpty())
	{
		return;
	}
	TArray<UParticleAudioComponent*> Sounds;
	GetComponents<UParticleAudioComponent>(Sounds);
	for (UParticleAudioComponent* Sound : Sounds)
	{
		// Find returns a pointer to the map's value, so a name mapped to null still matches and
		// clears the component's event; a name not in the map leaves it as it was.
		if (UAkAudioEvent* const* Event = Events.Find(Sound->KZWParticleEventName))
		{
			Sound->AkEvent = *Event;
		}
	}
}
