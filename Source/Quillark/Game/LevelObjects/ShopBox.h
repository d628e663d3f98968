#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleType.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Components/WeaponCollectibleMetaModifier.h"
#include "Game/Weapons/SpawnArg.h"
#include "UObject/ScriptInterface.h"
#include "ZRNActor.h"
#include "ShopBox.generated.h"

class AActor;
class AController;
class ACollectibleBase;
class ACorvainPlayerController;
class AShopBox;
class APawn;
class APlayerCharacter;
class APlayerState;
class APlayerWeapon;
class IDespawnableActorSerializer;
class UAkAudioEvent;
class UAnimatedLabelContainerWidget;
class UHUDLabel;
class UHUDLabelWidget;
class UInteractableSphereComponent;
class UMaterialInterface;
class UMinimapObject;
class URotatingMovementComponent;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;
class UUserWidget;
class UZRNActorActivatorComponent;

// The currency setting of boxes saved before KeyCurrencyType.
UENUM(BlueprintType)
enum class EShopCurrencyType : uint8
{
	Money = 0,
	Fragments = 1,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FShopBoxItemBoughtSignature, AShopBox*, ShopBox, UClass*, ItemClass, int32, Price, AActor*, Buyer);

/*
 * The in-world shop. It offers one pickup at a time, drawn from LootGroup through the loot manager
 * and priced by the loot table and the buyer's meta-modifiers, and sells it for one key counter
 * (money or fragments). After a sale it is empty until a buyer with a restocking modifier
 * refills it, or at once with bAutoRestock. Availability, prompt and materials are worked out on
 * each peer for its local player.
 *
 * By default the box does not replicate: each peer sells to its own player. The host draws its
 * own player's offer; a co-op client's box asks the host for the offer the host drew for that
 * client's player (drawn on its first ask, again only when the box restocks for it) and shows
 * that. A client's purchase is one request to the host, which sells only that offer, prices it
 * itself, charges and only then grants it; a refused charge leaves the client's box offered and
 * reports the failure. A replicating box draws and sells on the host alone.
 */
UCLASS(Blueprintable)
class QUILLARK_API AShopBox : public AZRNActor
{
	GENERATED_BODY()

public:
	AShopBox();

	virtual void Serialize(FArchive& Ar) override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// ---- Prices and checks (ShopBox.cpp)

	// The buyer's price change in percent: its modifiers' percentages for the box's currency, summed.
	UFUNCTION(BlueprintPure, Category = "Shop")
	int32 GetDiscount(AActor* Buyer) const;
	UFUNCTION(BlueprintPure, Category = "Shop")
	int32 GetPrice(AActor* Buyer) const { return ApplyDiscount(ItemPrice, GetDiscount(Buyer)); }
	// BasePrice x (100 + Discount) / 100 in 64 bits, truncated, into [0, 2147483647].
	static int32 ApplyDiscount(int32 BasePrice, int32 Discount);
	UFUNCTION(BlueprintPure, Category = "Shop")
	bool CanRestock(AActor* Buyer) const;
	UFUNCTION(BlueprintPure, Category = "Shop")
	bool IsDepleted(AActor* Buyer) const;
	UFUNCTION(BlueprintPure, Category = "Shop")
	bool HasBuyableItem() const;
	UFUNCTION(BlueprintPure, Category = "Shop")
	UStaticMesh* GetItemMesh() const;
	// Why the player cannot buy the offer now; 0 when it can.
	uint8 GetBuyBlockReason(APlayerCharacter* Player) const;
	// Why the player could not take a pickup of the class, whatever it costs (no free upgrade
	// slot, inventory full, the artefact or a similar one held, maximum health or proficiency at
	// the top); 0 when it could.
	uint8 GetItemBlockReason(const APlayerCharacter* Player, UClass* Class) const;
	// The base price the loot table gives the class in the box's group; -1 when it offers no such item.
	int32 FindTablePrice(UClass* Class) const;

	// ---- Offer (ShopBox.cpp)

	UFUNCTION(BlueprintCallable, Category = "Shop")
	void Reconfigure(const FString& ReasonForReconfigure);
	void ConfigureOffer();
	UFUNCTION(BlueprintCallable, Category = "Shop")
	void SetItemAvailableMaterial(UMaterialInterface* NewItemAvailableMaterial);
	UFUNCTION(BlueprintCallable, Category = "Shop")
	void SetItemUnavailableMaterial(UMaterialInterface* NewItemUnavailableMaterial);

	// ---- Sale (ShopBoxPurchase.cpp)

	// Hands the item over and charges.
	UFUNCTION(BlueprintCallable, Category = "Shop")
	void BuyItemProcess(int32 Price, APlayerCharacter* Buyer);
	// Ends a sale.
	UFUNCTION(BlueprintCallable, Category = "Shop")
	void BuyItemComplete(int32 Price, APlayerCharacter* Buyer);
	UFUNCTION(BlueprintNativeEvent, Category = "Shop")
	void ProcessItemBought(int32 Price, APlayerCharacter* Buyer);
	virtual void ProcessItemBought_Implementation(int32 Price, APlayerCharacter* Buyer);
	UFUNCTION(BlueprintImplementableEvent, Category = "Shop")
	void ItemAvailabilityChanged(bool bNewItemAvailable);
	UFUNCTION(BlueprintImplementableEvent, Category = "Shop")
	void ItemBought(APlayerCharacter* Player);

	// On the host, for a client's request: the buyer standing at this box gets RequestedClass, the
	// offer the host drew for it, for the host's own price of it, charged first; once per offer.
	// The refusal, with nothing charged or granted; null when sold.
	const TCHAR* SellToRemoteBuyer(APlayerCharacter* Buyer, UClass* RequestedClass);
	// On the host, for a client's box: the offer held for that buyer, drawn on its first ask and
	// drawn again once it bought it, when the box restocks for it; null (price 0) when it has none.
	UClass* OfferToRemoteBuyer(APlayerCharacter* Buyer, int32& OutPrice);
	// On a co-op client's box, the host's answer to its ask: the offer it shows its player.
	void HandleOfferAnswered(UClass* Class, int32 Price);
	// On the buying client, the host's answer: a sale is announced; a refusal puts the offer back
	// and reports the failure.
	void HandlePurchaseAnswered(UClass* Class, int32 Price, bool bBought);
	// Spawns the pickup at the item's place for the buyer to collect at once.
	static ACollectibleBase* SpawnShopPickup(UWorld* World, UClass* Class, const FTransform& Transform, const TArray<FSpawnArg>& SpawnArgs, APlayerCharacter* Collector);

	// ---- Reflected state

	UPROPERTY(BlueprintAssignable, Category = "Shop")
	FShopBoxItemBoughtSignature OnItemBought;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Shop")
	bool bConfigured = false;
	UPROPERTY(BlueprintReadOnly, Category = "Shop")
	bool bUsed = false;
	UPROPERTY(BlueprintReadOnly, Category = "Shop")
	bool bBuying = false;
	UPROPERTY(BlueprintReadOnly, Category = "Shop")
	int32 RoomIndex = -1;
	// Class defaults only: no class another box of the room offers.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Shop")
	bool bUniqueItemTypesOnly = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	bool bAutoRestock = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	EInventoryKeyType KeyCurrencyType = EInventoryKeyType::Currency;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Shop")
	UClass* ItemClass = nullptr;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Shop")
	ECollectibleType ItemType = ECollectibleType::UNKNOWN;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Shop")
	FText ItemName;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Shop")
	int32 ItemPrice = 0;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Shop")
	TArray<FSpawnArg> ItemSpawnArgs;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Shop")
	TArray<FWeaponCollectibleMetaModifier> WeaponMods;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Shop")
	USceneComponent* ItemVisuals = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Shop")
	UStaticMeshComponent* ItemMeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Shop")
	URotatingMovementComponent* RotatingMovement = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Shop")
	UInteractableSphereComponent* Trigger = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Shop")
	UZRNActorActivatorComponent* ActivatorComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Shop")
	UHUDLabel* Label = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	UMaterialInterface* ItemAvailableMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	UMaterialInterface* ItemUnvailableMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	ECollectibleDropGroup LootGroup = ECollectibleDropGroup::ShopConsumables;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Shop")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	UAkAudioEvent* BuySound = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	UAkAudioEvent* InsufficientFundsSound = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Shop")
	APlayerCharacter* CachedLocalPlayer = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Shop")
	ACorvainPlayerController* CachedLocalController = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Shop")
	ACollectibleBase* DummyCollectible = nullptr;
	// The label's own widget classes, taken at begin play, for a box with nothing to label.
	UPROPERTY(Transient)
	TSubclassOf<UAnimatedLabelContainerWidget> DefaultAnimatedContainerWidgetClass;
	UPROPERTY(Transient)
	TSubclassOf<UHUDLabelWidget> DefaultLabelWidgetClass;
	UPROPERTY(BlueprintReadOnly, Category = "Shop")
	FText Description;
	UPROPERTY(BlueprintReadOnly, Category = "Shop")
	FText Prompt;
	UPROPERTY(BlueprintReadOnly, Category = "Shop")
	bool bCanInteract = false;
	UPROPERTY(Transient)
	ACorvainPlayerController* FocusPlrController = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Shop")
	int32 ItemAvailable = 0;
	// Read only by the fix-up of boxes saved before KeyCurrencyType.
	UPROPERTY(EditAnywhere, Category = "Shop")
	EShopCurrencyType CurrencyType = EShopCurrencyType::Money;

private:
	UFUNCTION()
	void OnComponentInteract(AController* InteractingController);
	// Players came near: an empty offer is drawn then, at the latest.
	UFUNCTION()
	void OnActorActivated(UZRNActorActivatorComponent* Activator);
	UFUNCTION()
	void OnComponentInteractionStateChanged();
	UFUNCTION()
	void OnComponentBecomeInteractable(AController* InteractingController);
	UFUNCTION()
	void OnComponentBecomeUninteractable(AController* InteractingController, bool bTemporaryDisabledUntilEveryoneExit);
	UFUNCTION()
	void OnComponentWantsFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void OnComponentGainFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void OnComponentLoseFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);
	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);
	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void OnLocalPlayerKeysChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta);
	UFUNCTION()
	void OnLocalPlayerArtefactCollected(FName CodeName);
	void OnLocalPlayerPossessed(APawn* Pawn);
	void OnLocalPlayerUnpossessed(APawn* Pawn);

	void UpdateItemAvailable();
	void UpdatePrompt(ACorvainPlayerController* Controller);
	// The label takes the offered pickup's widget and details and stands over the item (the box's
	// own over the empty box); false when the pickup's label, or the box's, has no widgets.
	bool UpdateLabelPosition(ACorvainPlayerController* Controller);
	void UpdateItemName();
	void RefreshItemVisuals();
	void UpdateItemMeshVisibility();
	void DestroyDummyCollectible();
	void ConfigureDummyUpgrade(APlayerWeapon* Weapon);
	void RefreshForLocalPlayer();
	// The prompt, label and visuals of a controller that focuses the box, once the trigger is on.
	void RefreshFocusedPresentation(ACorvainPlayerController* Controller);
	// The drawn offer: class, type and base price.
	void TakeOffer(UClass* Class, int32 Price);
	void SendBuyFailAnalytics(APlayerCharacter* Buyer, uint8 Reason) const;
	void SendBuyAnalytics(APlayerCharacter* Buyer, int32 Price, UClass* Bought, int64 AmountBefore) const;
	// Whether the buyer stands where it can reach the box's trigger.
	bool IsWithinReach(const APlayerCharacter* Buyer) const;
	// The first of the buyer's modifiers with restocks left gives one up.
	static void ConsumeRestockActivation(APlayerCharacter* Buyer);

	// Whether this box shows the offer the host drew for its player (a co-op client's own box).
	bool IsOfferedByHost() const;
	// The class the loot manager draws for the box, not one in Exclude; null when none.
	UClass* DrawOffer(const TSet<TSubclassOf<AActor>>& Exclude, int32& OutPrice) const;

	// On the host, the offer drawn for each remote buyer: its class and base price, whether it was
	// sold, and whether it was drawn as a restock (its buyer's restocking gives one up on sale).
	struct FRemoteOffer
	{
		TWeakObjectPtr<APlayerCharacter> Buyer;
		UClass* Class = nullptr;
		int32 Price = 0;
		bool bSold = false;
		bool bRestock = false;
	};
	TArray<FRemoteOffer> RemoteOffers;
	FRemoteOffer* FindRemoteOffer(const APlayerCharacter* Buyer);
	// On a client, an ask for the host's offer is on its way.
	bool bAwaitingHostOffer = false;
	bool bRefreshDue = false;
	// The buyer's amount of the box's currency when the sale started, for its analytics.
	int64 AmountBeforeSale = 0;
	FDelegateHandle PossessedHandle;
	FDelegateHandle UnpossessedHandle;
};
