/*
 * Sets a beam description's defaults and records who answers for its damage.
 */
#include "Game/Bullets/BeamSpawnParameters.h"

#include "Game/Characters/CorvainCharacter.h"
#include "GameFramework/Controller.h"

FBeamSpawnParameters::FBeamSpawnParameters()
	: bDestroyWhenSourceDies(true)
{
	bBeam = true;
}

void FBeamSpawnParameters::FillDamageOrigin(AActor* Holder)
{
	if (!IsValid(Holder))
	{
		return;
	}
	Source = Holder;
	SourceClass = Holder->GetClass();
	ACorvainCharacter* Character = Cast<ACorvainCharacter>(Holder->GetInstigator());
	Character = IsValid(Character) ? Character : nullptr;
	AActor* HolderOwner = Holder->GetOwner();
	AController* Controller = Character != nullptr ? Character->GetController()
		: (IsValid(HolderOwner) ? HolderOwner->GetInstigatorController() : Holder->GetInstigatorController());
	Instigator = Controller;
	// The class is written only for a valid controller; otherwise the earlier value stays.
	if (IsValid(Controller))
	{
		InstigatorClass = Controller->GetClass();
	}
	// Unlike the controller, the actor never falls back to the holder: with neither character nor
	// owner it is null.
	AActor* Actor = Character != nullptr ? static_cast<AActor*>(Character) : HolderOwner;
	InstigatorActor = Actor;
	if (IsValid(Actor))
	{
		InstigatorActorClass = Actor->GetClass();
	}
}
