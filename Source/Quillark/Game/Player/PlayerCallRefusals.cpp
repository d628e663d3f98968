#include "Game/Player/PlayerCallRefusals.h"

#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"

void FPlayerCallRefusals::Log(const AActor& Character, EPlayerCallRefusal Kind, const TCHAR* Call, const TCHAR* Why)
{
	int32 HeldBack = 0;
	if (Warnings[static_cast<int32>(Kind)].ShouldLog(UGameplayStatics::GetRealTimeSeconds(&Character), HeldBack))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: refused %s from its client: %s (%d more held back since the last warning)"), *Character.GetName(), Call, Why, HeldBack);
	}
}
