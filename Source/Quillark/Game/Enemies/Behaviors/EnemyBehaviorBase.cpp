#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"

#include "AkComponent.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

namespace
{
bool IsLiveBehaviorOwner(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}
}

void UEnemyBehaviorBase::Enter()
{
	PostSoundOnEnemy(EnterSound);
}

void UEnemyBehaviorBase::Exit()
{
	PostSoundOnEnemy(ExitSound);
}

bool UEnemyBehaviorBase::IsRunnableMaster()
{
	const float Now = GetWorldSeconds();
	LastEntryRequestTime = Now;
	if (RunState == EBehaviorRunState::KeepRunning)
	{
		return true;
	}
	if (!IsLiveBehaviorOwner(EnemyCharacter) || !IsLiveBehaviorOwner(EnemyController) || RunState == EBehaviorRunState::Finished)
	{
		return false;
	}
	if (RunSettings.bUsePostExitCooldown && LastExitTime >= 0.f && Now - LastExitTime < RunSettings.PostExitCooldown)
	{
		return false;
	}
	return IsRunnable();
}

float UEnemyBehaviorBase::GetWorldSeconds() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.f;
}

void UEnemyBehaviorBase::PostSoundOnEnemy(UAkAudioEvent* Sound) const
{
	if (Sound == nullptr || !IsLiveBehaviorOwner(EnemyCharacter))
	{
		return;
	}
	if (UAkComponent* Sounds = EnemyCharacter->GetSoundsComponent())
	{
		Sounds->PostAkEvent(Sound);
	}
}
