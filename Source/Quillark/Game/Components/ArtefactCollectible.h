#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "ArtefactCollectible.generated.h"

class IDespawnableActorSerializer;

/*
 * An artefact or a parasite, named by the code name of its meta-modifier definition. A placed
 * pickup without one of the placeholder names stands for its own class name; the placeholders
 * "(random-parasite)" and "(random-parasite-intro)" draw a parasite no player holds yet when the
 * pickup starts in a game, and the drawn name is then replicated and kept with the room. A
 * player carries at most five parasites: a sixth pushes out the oldest.
 */
UCLASS(Blueprintable)
class QUILLARK_API AArtefactCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AArtefactCollectible();
	explicit AArtefactCollectible(const FObjectInitializer& ObjectInitializer);

	static const FName RandomParasiteName;
	static const FName RandomParasiteIntroName;
	static const FName RandomCurseName;
	// Parasites a player keeps before a new one pushes out the oldest.
	static constexpr int32 MaxParasites = 5;

	virtual void PostLoad() override;
	virtual void PostActorCreated() override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual FName GetPersistentName() const override { return ArtefactName; }
	virtual FText GetDisplayName() const override;

	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;
	virtual void OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController) override;

	// The rejection code of the artefact for the controller's player (every player without one):
	// 0 when it may be taken, 4 without a definition. bStrict when deciding on a collect.
	static int32 GetArtefactAcceptance(const UObject* WorldContextObject, AController* Controller, FName CodeName, bool bStrict);
	// The prompt of a choice code; every unknown code reads "CANNOT COLLECT THIS".
	static FText GetAcceptancePrompt(int32 Code);

	UFUNCTION()
	void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Replicated, Category = "Collectible")
	FName ArtefactName;

protected:
	// The names and the discoverable texts from the definition of ArtefactName.
	void UpdateDiscoveryTexts();
	// Replaces a placeholder by a parasite drawn among those every player may take.
	void ResolveRandomParasite();
	// ArtefactName stands for the class unless it is a placeholder.
	void ResolveArtefactNameFromClass();
};
