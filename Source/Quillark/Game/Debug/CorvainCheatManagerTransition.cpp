// The cheat manager's transition screen and media commands.
#include "Game/Debug/CorvainCheatManager.h"

#include "CorvainGameplayStatics.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/SuspendAndResume/MediaData.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// The asset Name in Folder, named as the content names its assets; a name that reaches out of
	// the folder finds nothing.
	template <class T>
	T* LoadNamedAsset(const TCHAR* Folder, const FString& Name)
	{
		// The name goes into the path twice, so "Pit" in "/Game/Movies/" loads
		// "/Game/Movies/Pit.Pit"; a slash or dot inside it would change which package or object
		// that path points to.
		if (Name.IsEmpty() || Name.Contains(TEXT("/")) || Name.Contains(TEXT("\\")) || Name.Contains(TEXT(".")))
		{
			return nullptr;
		}
		// The load is untyped and the cast comes after it, so an asset of another class gives null
		// just as a missing one does.
		return Cast<T>(LoadObject<UObject>(nullptr, *FString::Printf(TEXT("%s%s.%s"), Folder, *Name, *Name)));
	}
}

void UCorvainCheatManager::StartGameTransitionScreen(EGameTransitionMode InMode, const FString& BiomeConfig)
{
	// An empty, unknown or wrongly typed name leaves Config null, and the screen still starts,
	// only without a biome.
	UBiomeConfig* Config = LoadNamedAsset<UBiomeConfig>(TEXT("/Game/Gameplay/Biomes/"), BiomeConfig);
	UCorvainGameplayStatics::StartGameTransitionScreen(GetPlayerController(), InMode, IsValid(Config) ? Config : nullptr);
}

void UCorvainCheatManager::LockGameTransitionScreen()
{
	UCorvainGameplayStatics::LockGameTransitionScreen(GetPlayerController());
}

void UCorvainCheatManager::UnlockGameTransitionScreen()
{
	UCorvainGameplayStatics::UnlockGameTransitionScreen(GetPlayerController());
}

void UCorvainCheatManager::SetGameTransitionScreenReady(bool bNewReady)
{
	UCorvainGameplayStatics::SetGameTransitionScreenReady(GetPlayerController(), bNewReady);
}

void UCorvainCheatManager::PlayMedia(const FString& MediaData)
{
	// Without a valid asset nothing is passed on, unlike the transition above, which goes ahead
	// with null.
	if (UMediaData* Media = LoadNamedAsset<UMediaData>(TEXT("/Game/Movies/"), MediaData); IsValid(Media))
	{
		ReceivePlayMedia(Media);
	}
}
