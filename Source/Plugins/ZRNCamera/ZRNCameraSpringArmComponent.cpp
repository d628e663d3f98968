/*
 * Lets per-frame additions to the arm's length and socket offset last for one arm update.
 */
#include "ZRNCameraSpringArmComponent.h"

UZRNCameraSpringArmComponent::UZRNCameraSpringArmComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Before the camera manager adds this frame's lengths.
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void UZRNCameraSpringArmComponent::BeginPlay()
{
	Super::BeginPlay();
	ResetAdditions();
}

void UZRNCameraSpringArmComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Must follow Super, which places the arm's end using the additions made since the last tick;
	// resetting first would discard them.
	ResetAdditions();
}

void UZRNCameraSpringArmComponent::ResetAdditions()
{
	TargetArmLength = BaseArmLength;
	SocketOffset = BaseSocketOffset;
}
