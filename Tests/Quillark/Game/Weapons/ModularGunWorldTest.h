#pragma once

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "ModularGunTestTypes.h"
#include "WeaponWorldTest.h"

// The weapon world with the host's character holding a modular test gun.
class FModularGunWorldTest : public FWeaponWorldTest
{
protected:
	AModularTestGun* SpawnHeldModularGun()
	{
		AModularTestGun* Gun = World->SpawnActor<AModularTestGun>();
		Gun->ShootStartEvent = NewObject<UAkAudioEvent>(Gun, TEXT("LoopStart"));
		Gun->ShootStopEvent = NewObject<UAkAudioEvent>(Gun, TEXT("LoopStop"));
		Gun->OnCollected(HostCharacter());
		Step();
		return Gun;
	}

	// A part added to the gun at run time, as an upgrade or content would add it.
	template <typename PartType>
	static PartType* AddGunPart(AActor* Gun, const TCHAR* Name)
	{
		PartType* Part = NewObject<PartType>(Gun, Name);
		Gun->AddInstanceComponent(Part);
		Part->RegisterComponent();
		return Part;
	}

	static int32 CountPosts(const UAkComponent* Sounds, const TCHAR* EventName)
	{
		int32 Count = 0;
		const TRecordedCalls<FAkComponentCall>& Calls = Sounds->GetCalls();
		for (int32 Index = 0; Index < Calls.Num(); ++Index)
		{
			Count += Calls[Index].Kind == EAkComponentCallKind::PostEvent && Calls[Index].Name == EventName ? 1 : 0;
		}
		return Count;
	}
};
