/*
 * Builds the floor slab and the guarded physics sphere that the fall guard tests spawn; both block
 * everything, so they can meet.
 */
#include "FallGuardTestTypes.h"

#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Game/Components/PreventFallingOffWorld.h"

AFallGuardTestFloor::AFallGuardTestFloor()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->InitBoxExtent(FVector(1000.f, 1000.f, 10.f));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	RootComponent = Box;
}

AFallGuardTestProp::AFallGuardTestProp()
{
	Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
	Sphere->InitSphereRadius(10.f);
	Sphere->SetCollisionProfileName(TEXT("BlockAll"));
	Sphere->SetSimulatePhysics(true);
	// Without this flag a simulated body raises no hit events, and a landing would go unnoticed.
	Sphere->SetNotifyRigidBodyCollision(true);
	RootComponent = Sphere;
	Guard = CreateDefaultSubobject<UPreventFallingOffWorld>(TEXT("Guard"));
}
