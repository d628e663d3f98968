#pragma once

#include "CoreMinimal.h"
#include "CommandScriptManager.h"
#include "Game/Weapons/WeaponCommandScript.h"
#include "Game/Weapons/WeaponCommandScriptRunner.h"
#include "WeaponScriptProbes.generated.h"

// A script that waits, and whose first end of step ends its manager's play (as a script that
// ends the level would): its class default object, which interprets every runner, records how
// many weapon runners are live right after.
UCLASS()
class UEndPlayAtEndOfStepScript : public UWeaponCommandScript
{
	GENERATED_BODY()

public:
	virtual void ImplementScript_Implementation() override { RndDelaySeconds(10.f, 0.f); }
	virtual ECommandScriptStatus EndFrame(FCommandScriptRunner& Runner) override
	{
		const ECommandScriptStatus Status = Super::EndFrame(Runner);
		if (LiveAfterEndPlay == INDEX_NONE && Runner.Context.Manager.Get())
		{
			Runner.Context.Manager->EndPlay(EEndPlayReason::Destroyed);
			LiveAfterEndPlay = FWeaponCommandScriptRunner::GetNumLiveRunners();
		}
		return Status;
	}

	int32 LiveAfterEndPlay = INDEX_NONE;
};
