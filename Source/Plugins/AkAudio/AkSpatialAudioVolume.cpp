/*
 * Builds the volume's reflector, reverb and room components and answers whether a point lies
 * inside. The tests form a chain: the accelerated and the fallback test call the fast one, which
 * calls EncompassesPoint, which asks AVolume. Since each step is virtual, overriding a lower one
 * also changes the answers of those above it.
 */
#include "AkSpatialAudioVolume.h"

#include "AkLateReverbComponent.h"
#include "AkRoomComponent.h"
#include "AkSurfaceReflectorSetComponent.h"
#include "Components/BrushComponent.h"

AAkSpatialAudioVolume::AAkSpatialAudioVolume()
{
	CreateSpatialAudioComponents();
}

AAkSpatialAudioVolume::AAkSpatialAudioVolume(const FObjectInitializer& ObjectInitializer)
	: AVolume(ObjectInitializer)
{
	CreateSpatialAudioComponents();
}

void AAkSpatialAudioVolume::CreateSpatialAudioComponents()
{
	// Rooms are made and placed at run time by the game, and only sound asks them anything.
	GetBrushComponent()->SetMobility(EComponentMobility::Movable);
	GetBrushComponent()->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	// CreateDefaultSubobject works only during construction, so this method may be called from the
	// constructors alone. Attaching to the brush component makes the three parts move with the
	// volume.
	SurfaceReflectorSet = CreateDefaultSubobject<UAkSurfaceReflectorSetComponent>(TEXT("SurfaceReflector"));
	SurfaceReflectorSet->SetupAttachment(GetBrushComponent());
	LateReverb = CreateDefaultSubobject<UAkLateReverbComponent>(TEXT("LateReverb"));
	LateReverb->SetupAttachment(GetBrushComponent());
	Room = CreateDefaultSubobject<UAkRoomComponent>(TEXT("Room"));
	Room->SetupAttachment(GetBrushComponent());
}

bool AAkSpatialAudioVolume::EncompassesPoint(FVector Point, float SphereRadius, float* OutDistanceToPoint) const
{
	return AVolume::EncompassesPoint(Point, SphereRadius, OutDistanceToPoint);
}

bool AAkSpatialAudioVolume::EncompassesPointFast(const FVector& Point, float SphereRadius) const
{
	return EncompassesPoint(Point, SphereRadius, nullptr);
}

bool AAkSpatialAudioVolume::EncompassesPointAccelerated(const FVector& Point, float SphereRadius, const FAkLocationAccelerationData& Data) const
{
	return EncompassesPointFast(Point, SphereRadius);
}

bool AAkSpatialAudioVolume::EncompassesPointFallback(const AActor* Actor, int32& RoomIndex) const
{
	// A null actor is in no room; otherwise the actor's location is tested with the default radius
	// of 0.
	return Actor != nullptr && EncompassesPointFast(Actor->GetActorLocation());
}
