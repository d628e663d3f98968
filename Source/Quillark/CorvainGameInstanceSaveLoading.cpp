#include "CorvainGameInstance.h"

#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "HAL/IConsoleManager.h"
#include "PlatformFeatures.h"
#include "Quillark.h"
#include "SaveGameSystem.h"

namespace
{
// "main, susres" for the parts of a mask; "none" for an empty one.
FString DescribeSaveParts(uint8 PartMask)
{
	const TCHAR* const Labels[] = {TEXT("main"), TEXT("susres"), TEXT("susresvalid")};
	FString Text;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		if (PartMask & (1 << Index))
		{
			Text += Text.IsEmpty() ? Labels[Index] : FString(TEXT(", ")) + Labels[Index];
		}
	}
	return Text.IsEmpty() ? FString(TEXT("none")) : Text;
}
}

void UCorvainGameInstance::LoadSaveGames()
{
	ISaveGameSystem* SaveSystem = IPlatformFeaturesModule::Get().GetSaveGameSystem();
	if (!SaveSystem || SaveSlot.IsEmpty() || !SaveSystem->DoesSaveGameExist(*SaveSlot, 0))
	{
		return;
	}
	TArray<TArray<uint8>> Buffers;
	Buffers.SetNum(3);
	if (!SaveSystem->LoadGameMultiPart(false, *SaveSlot, 0, GetSavePartNames(), Buffers, {true, false, false}))
	{
		UE_LOG(LogQuillark, Warning, TEXT("Save slot \"%s\" could not be read whole (error %u)"), *SaveSlot, ISaveGameSystem::GetLastError());
	}

	SaveGame = Cast<UCorvainSaveGame>(UZRNSaveGame::ReadFromMemory(Buffers[0], this));
	if (SaveGame)
	{
		SaveGame->Validate();
		SaveGame->OnLoaded();
	}
	SusResSaveGame = Cast<USusResSaveGame>(UZRNSaveGame::ReadFromMemory(Buffers[1], this));
	if (SusResSaveGame)
	{
		SusResSaveGame->Validate();
		SusResSaveGame->OnSaveGameModified.Broadcast(SusResSaveGame);
	}
	SusResValidSaveGame = Cast<USusResValidSaveGame>(UZRNSaveGame::ReadFromMemory(Buffers[2], this));
	if (SusResValidSaveGame)
	{
		SusResValidSaveGame->Validate();
		SusResValidSaveGame->OnSaveGameModified.Broadcast(SusResValidSaveGame);
	}
	ApplyLoadedDisplaySettings();
}

void UCorvainGameInstance::ApplyLoadedDisplaySettings()
{
	if (!SaveGame)
	{
		return;
	}
	if (SaveGame->DisplayGamma > 0.0f && GEngine)
	{
		GEngine->DisplayGamma = SaveGame->DisplayGamma;
	}
	if (SaveGame->DisplaySDR > 0.0f)
	{
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("r.SDR.SDRCalibrationMin")))
		{
			Variable->Set(*FString::Printf(TEXT("%g"), SaveGame->DisplaySDR), ECVF_SetByConsole);
		}
	}
}

void UCorvainGameInstance::CreateMissingSaveGames()
{
	const uint8 MissingParts = (SaveGame ? 0 : MainSavePart) | (SusResSaveGame ? 0 : SusResSavePart)
		| (SusResValidSaveGame ? 0 : SusResValidSavePart);
	UE_LOG(LogQuillark, Log, TEXT("Save slot \"%s\": parts read: %s; parts created: %s"), *SaveSlot,
		*DescribeSaveParts(AllSaveParts & ~MissingParts), *DescribeSaveParts(MissingParts));
	if (MissingParts != 0)
	{
		ResetSaveGames(true, MissingParts);
	}
	UClass* ExpectedClass = GetConfiguredClass(SaveGameClass);
	if (SaveGame && !SaveGame->GetClass()->IsChildOf(ExpectedClass ? ExpectedClass : UCorvainSaveGame::StaticClass()))
	{
		MigrateOlderSaveGame();
	}
}

void UCorvainGameInstance::MigrateOlderSaveGame()
{
	const UCorvainSaveGame* Old = SaveGame;
	ResetSaveGames(true, AllSaveParts);
	UCorvainSaveGame* New = SaveGame;
	UE_LOG(LogQuillark, Log, TEXT("Save game of class %s moved to %s"), *Old->GetClass()->GetName(), *New->GetClass()->GetName());

	New->InventoryData = Old->InventoryData;
	New->GameState = Old->GameState;
	New->PlayerDeathLocations = Old->PlayerDeathLocations;
	New->AimAssistStrengthType = Old->AimAssistStrengthType;
	New->AimInputXDir = Old->AimInputXDir;
	New->AimInputYDir = Old->AimInputYDir;
	New->FOVModifier = Old->FOVModifier;
	New->InputActions = Old->InputActions;
	New->CustomKeyboardPreset = Old->CustomKeyboardPreset;
	New->VolumeEffects = Old->VolumeEffects;
	New->VolumeMusic = Old->VolumeMusic;
	New->VolumeVO = Old->VolumeVO;
	New->bRumbleEnabled = Old->bRumbleEnabled;
	New->SprintInputType = Old->SprintInputType;
	New->DisplayGamma = Old->DisplayGamma;
	New->CurrentColorBlindness = Old->CurrentColorBlindness;
	New->bCorrectColorDefficiency = Old->bCorrectColorDefficiency;
	New->CurrentColorBlindnessStrength = Old->CurrentColorBlindnessStrength;
	New->CollectibleColourTone = Old->CollectibleColourTone;
	New->UIColorPreset = Old->UIColorPreset;
	New->UIHidableElements = Old->UIHidableElements;
	New->bBloomDisabled = Old->bBloomDisabled;
	New->bMotionBlurDisabled = Old->bMotionBlurDisabled;
	New->bUIVFXDisabled = Old->bUIVFXDisabled;
}

void UCorvainGameInstance::ResetSaveGames(bool bResetSettings, uint8 PartMask)
{
	if (PartMask & MainSavePart)
	{
		if (!bResetSettings && SaveGame)
		{
			SaveGame->ResetGameData();
		}
		else
		{
			SaveGame = NewObject<UCorvainSaveGame>(this, GetConfiguredClass(SaveGameClass));
			// Listen before marking, so a fresh part is written back.
			SaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSaveGameChanged);
			SaveGame->MarkAsDirty(ESavePriority::High);
		}
	}
	if (PartMask & SusResSavePart)
	{
		if (!bResetSettings && SusResSaveGame)
		{
			SusResSaveGame->ResetGameData();
		}
		else
		{
			SusResSaveGame = NewObject<USusResSaveGame>(this, GetConfiguredClass(SusResSaveGameClass));
			SusResSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResSaveGameChanged);
			SusResSaveGame->MarkAsDirty(ESavePriority::High);
		}
	}
	if (PartMask & SusResValidSavePart)
	{
		if (!bResetSettings && SusResValidSaveGame)
		{
			SusResValidSaveGame->ResetGameData();
		}
		else
		{
			SusResValidSaveGame = NewObject<USusResValidSaveGame>(this, GetConfiguredClass(SusResValidSaveGameClass));
			SusResValidSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResValidSaveGameChanged);
			SusResValidSaveGame->MarkAsDirty(ESavePriority::High);
		}
	}
}

void UCorvainGameInstance::BindSaveGameListeners()
{
	if (SaveGame)
	{
		SaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSaveGameChanged);
	}
	if (SusResSaveGame)
	{
		SusResSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResSaveGameChanged);
	}
	if (SusResValidSaveGame)
	{
		SusResValidSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResValidSaveGameChanged);
	}
}
