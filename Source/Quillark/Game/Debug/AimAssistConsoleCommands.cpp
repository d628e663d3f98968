// Console commands of the aim assist.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Aiming/AimAssistData.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "HAL/IConsoleManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogAimAssistCommands, Log, All);

namespace AimAssistConsoleCommands
{
	/*
	 * A scripted run (an input script's "exec") switches the first local player's aim assist for
	 * this session only: the save game's strength setting stays as it was, so the next plain run
	 * plays as before.
	 */
	void SetAimAssist(const TArray<FString>& Args, UWorld* World)
	{
		const ACorvainPlayerController* Controller = World != nullptr ? Cast<ACorvainPlayerController>(World->GetFirstPlayerController()) : nullptr;
		UAimAssistComponent* Assist = Controller != nullptr ? Controller->GetAimAssistComponent() : nullptr;
		const int64 Value = Args.Num() == 2 ? StaticEnum<ESettingStrengthType>()->GetValueByNameString(Args[0]) : INDEX_NONE;
		UAimAssistData* Data = Args.Num() == 2 ? LoadObject<UAimAssistData>(nullptr, *Args[1]) : nullptr;
		if (!IsValid(Assist) || Value < 0 || Value > static_cast<int64>(ESettingStrengthType::High) || Data == nullptr)
		{
			UE_LOG(LogAimAssistCommands, Warning, TEXT("Corvain.Debug.AimAssist %s: expected a strength (Off, Low, Medium, High) and an aim-assist data asset, with a local player"),
				*FString::Join(Args, TEXT(" ")));
			return;
		}
		const ESettingStrengthType Strength = static_cast<ESettingStrengthType>(Value);
		UAimAssistData** Slots[] = {&Assist->AimAssistDataOff, &Assist->AimAssistDataLow, &Assist->AimAssistDataMedium, &Assist->AimAssistDataHigh};
		*Slots[static_cast<int32>(Strength)] = Data;
		Assist->SetAimAssistStrength(Strength);
		UE_LOG(LogAimAssistCommands, Display, TEXT("Aim assist: %s on %s"), *Args[0], *Data->GetName());
	}

	FAutoConsoleCommandWithWorldAndArgs SetAimAssistCommand(TEXT("Corvain.Debug.AimAssist"),
		TEXT("Corvain.Debug.AimAssist <Off|Low|Medium|High> <aim-assist data path>: the local player's aim assist at that strength on that asset, for this session"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SetAimAssist));
}
