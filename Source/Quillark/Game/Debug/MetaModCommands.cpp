// "Quillark.MetaMod.Give <CodeName>", "Quillark.MetaMod.Random <Type>" and
// "Quillark.MetaMod.List": cheats that give the first local player a defined meta-modifier
// through its owner (the road every pickup takes), give it one drawn by weight among those of a
// type it would accept (a curse marking its carrier, as a curse pickup's draw does), and list
// what each player holds. All work only once cheats are on ("EnableCheats").
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/MetaModifierSelection.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(MetaMod, Log, All);

namespace
{
	// A command given at start waits this many frames at most for the player's character.
	constexpr int32 MaxFramesToWaitForPlayer = 1800;

	bool CheatsAreOn(const UWorld& World)
	{
		const APlayerController* Controller = World.GetFirstPlayerController();
		return Controller != nullptr && Controller->CheatManager != nullptr;
	}

	// Runs Step with the first local player's character once it exists and has been in the world
	// for a frame (so that the referees watch it), giving up after the wait.
	void RunWithPlayer(UWorld* World, int32 FramesLeft, TFunction<void(APlayerCharacter&)> Step)
	{
		if (World == nullptr)
		{
			return;
		}
		const APlayerController* Controller = World->GetFirstPlayerController();
		APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
		if (Player != nullptr && Player->HasActorBegunPlay() && FramesLeft < MaxFramesToWaitForPlayer)
		{
			if (!CheatsAreOn(*World))
			{
				UE_LOG(MetaMod, Warning, TEXT("Quillark.MetaMod: cheats are off (EnableCheats first)"));
				return;
			}
			Step(*Player);
			return;
		}
		if (FramesLeft <= 0)
		{
			UE_LOG(MetaMod, Warning, TEXT("Quillark.MetaMod: no player character to act on"));
			return;
		}
		TWeakObjectPtr<UWorld> WeakWorld(World);
		World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateLambda([WeakWorld, FramesLeft, Step = MoveTemp(Step)]() mutable {
			RunWithPlayer(WeakWorld.Get(), FramesLeft - 1, MoveTemp(Step));
		}));
	}

	void Give(const TArray<FString>& Args, UWorld* World)
	{
		const FName CodeName = Args.Num() == 1 ? FName(*Args[0]) : NAME_None;
		if (CodeName.IsNone() || FindMetaModifierDefinition(CodeName) == nullptr)
		{
			UE_LOG(MetaMod, Warning, TEXT("Quillark.MetaMod.Give: give the code name of one defined meta-modifier"));
			return;
		}
		RunWithPlayer(World, MaxFramesToWaitForPlayer, [CodeName](APlayerCharacter& Player) {
			UMetaModifierOwnerComponent* Owner = Player.GetMetaModifierOwner();
			if (ensureMsgf(Owner != nullptr, TEXT("The player %s has no meta-modifier owner component, which its constructor makes"), *Player.GetName()))
			{
				Owner->SpawnMetaModifier(CodeName);
			}
		});
	}

	FString TypeName(EMetaModifierType Type)
	{
		return StaticEnum<EMetaModifierType>()->GetNameStringByValue(static_cast<int64>(Type));
	}

	// "MetaMod: Player_0 drew C_ArenaGloom (Curse)", or "drew nothing" when no definition of
	// the type is left to accept.
	void Random(const TArray<FString>& Args, UWorld* World)
	{
		const int64 Value = Args.Num() == 1 ? StaticEnum<EMetaModifierType>()->GetValueByNameString(Args[0]) : INDEX_NONE;
		if (Value < 0 || Value >= static_cast<int64>(EMetaModifierType::None))
		{
			UE_LOG(MetaMod, Warning, TEXT("Quillark.MetaMod.Random: give one meta-modifier type, such as Curse or Artefact"));
			return;
		}
		const EMetaModifierType Type = static_cast<EMetaModifierType>(Value);
		RunWithPlayer(World, MaxFramesToWaitForPlayer, [Type](APlayerCharacter& Player) {
			FName Drawn;
			UMetaModifierOwnerComponent* Owner = Player.GetMetaModifierOwner();
			if (ensureMsgf(Owner != nullptr, TEXT("The player %s has no meta-modifier owner component, which its constructor makes"), *Player.GetName()))
			{
				CollectWeightedMetaModifierCandidates(*Owner, Drawn, Type, false, true, nullptr);
			}
			UE_LOG(MetaMod, Log, TEXT("Player_0 drew %s (%s)"), Drawn.IsNone() ? TEXT("nothing") : *Drawn.ToString(), *TypeName(Type));
		});
	}

	// "MetaMod: Player_0 MM_ArenaFury (Artefact) connected", one line a held modifier.
	void List(const TArray<FString>& Args, UWorld* World)
	{
		RunWithPlayer(World, MaxFramesToWaitForPlayer, [World](APlayerCharacter&) {
			int32 Index = 0;
			for (TActorIterator<APlayerCharacter> It(World); It; ++It, ++Index)
			{
				const UMetaModifierOwnerComponent* Owner = It->GetMetaModifierOwner();
				const UMetaModifierConnectionComponent* Connection = It->GetMetaModifierConnection();
				for (UMetaModifierBaseComponent* Modifier : Owner != nullptr ? Owner->GetMetaModifiers() : TArray<UMetaModifierBaseComponent*>())
				{
					const bool bConnected = Connection != nullptr && Connection->ContainsMetaModifier(Modifier);
					UE_LOG(MetaMod, Log, TEXT("Player_%d %s (%s) %s"), Index, *Modifier->CodeName.ToString(), *TypeName(Modifier->Type),
						bConnected ? TEXT("connected") : TEXT("disconnected"));
				}
			}
		});
	}

	FAutoConsoleCommandWithWorldAndArgs GiveCommand(TEXT("Quillark.MetaMod.Give"), TEXT("Gives the first local player the defined meta-modifier (cheat)"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&Give), ECVF_Cheat);
	FAutoConsoleCommandWithWorldAndArgs RandomCommand(TEXT("Quillark.MetaMod.Random"),
		TEXT("Gives the first local player a meta-modifier of the type, drawn by weight among those it would accept (cheat)"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&Random), ECVF_Cheat);
	FAutoConsoleCommandWithWorldAndArgs ListCommand(TEXT("Quillark.MetaMod.List"), TEXT("Lists each player's meta-modifiers (cheat)"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&List), ECVF_Cheat);
}
