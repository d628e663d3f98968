#include "MeleeTestTypes.h"

void UMeleeEventRecorder::Listen(AMeleeWeaponBase* Weapon)
{
	Weapon->MeleeBeginDelegate.AddDynamic(this, &UMeleeEventRecorder::HeardBegin);
	Weapon->MeleeEndDelegate.AddDynamic(this, &UMeleeEventRecorder::HeardEnd);
	Weapon->MeleeCooldownEndDelegate.AddDynamic(this, &UMeleeEventRecorder::HeardCooldownEnd);
	Weapon->OnReloadDone.AddDynamic(this, &UMeleeEventRecorder::HeardReloadDone);
}

int32 UMeleeEventRecorder::Count(const TCHAR* Event) const
{
	int32 Found = 0;
	for (const FString& Heard : Events)
	{
		Found += Heard == Event ? 1 : 0;
	}
	return Found;
}
