// The inventory's meta-modifiers: the live ones, curses and artefacts.
#include "Game/Components/Inventory.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Pickups/ItemDefinitions.h"
#include "Game/Pickups/SkillNodeCollectible.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	// Answers what meta-modifiers the player holds and changes them on the host, covering curses,
	// artefacts and skill nodes. Queries go through GetLiveMetaModifiers, which drops dying
	// components, and skill node queries add the static tree, where a node has a base Id and
	// possibly a SuperId for its super-charged form. Changes asked for without authority travel by
	// server RPC; the implementations vet a client's request and then run the host's path.
	// Unlocked, new and used marks live in SaveData, and OnRep_SetSaveData is called by hand after
	// the host edits them.
	const FSkillTreeNode* FindSkillNode(FName SkillId)
	{
		return SkillId.IsNone() ? nullptr : GetSkillTreeNodes().Find(SkillId);
	}
}

// Returns a filtered copy, so a caller may spawn or destroy modifiers while walking it. Without a
// valid owner component the result is empty.
TArray<UMetaModifierBaseComponent*> UInventory::GetLiveMetaModifiers() const
{
	TArray<UMetaModifierBaseComponent*> Modifiers = IsValid(MetaModifierOwnerComponent) ? MetaModifierOwnerComponent->GetMetaModifiers() : TArray<UMetaModifierBaseComponent*>();
	Modifiers.RemoveAll([](const UMetaModifierBaseComponent* Modifier) { return !IsValid(Modifier) || Modifier->IsBeingDestroyed(); });
	return Modifiers;
}

UMetaModifierBaseComponent* UInventory::GetMetaModifier(FName CodeName) const
{
	for (UMetaModifierBaseComponent* Modifier : GetLiveMetaModifiers())
	{
		// None never matches. The skill node methods rely on this: a node without a super-charged
		// form passes its None SuperId here and gets null.
		if (!CodeName.IsNone() && Modifier->CodeName == CodeName)
		{
			return Modifier;
		}
	}
	return nullptr;
}

void UInventory::GetMetaModifiers(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	OutMetaModifiers = GetLiveMetaModifiers();
}

void UInventory::GetCurses(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	// Goes by the Type field and keeps every component class, while GetCollectedCurses also
	// requires a UMetaModifierComponent; the two can differ in length.
	OutMetaModifiers = GetLiveMetaModifiers().FilterByPredicate([](const UMetaModifierBaseComponent* Modifier) { return Modifier->Type == EMetaModifierType::Curse; });
}

void UInventory::GetCollectedCurses(TArray<UMetaModifierComponent*>& OutMetaModifiers) const
{
	OutMetaModifiers.Empty();
	for (UMetaModifierBaseComponent* Modifier : GetLiveMetaModifiers())
	{
		UMetaModifierComponent* Curse = Cast<UMetaModifierComponent>(Modifier);
		if (Curse != nullptr && Curse->Type == EMetaModifierType::Curse)
		{
			OutMetaModifiers.Add(Curse);
		}
	}
}

int32 UInventory::GetCollectedCurseCount() const
{
	TArray<UMetaModifierBaseComponent*> Curses;
	GetCurses(Curses);
	return Curses.Num();
}

// Fills the member WorkMetaModifiers and returns a reference to it, so the next call overwrites
// what an earlier caller still holds; copy it to keep it. Type is not tested, so curses of this
// component class are in the list too.
const TArray<UMetaModifierComponent*>& UInventory::GetCollectedArtefacts()
{
	WorkMetaModifiers.Empty();
	for (UMetaModifierBaseComponent* Modifier : GetLiveMetaModifiers())
	{
		if (UMetaModifierComponent* Artefact = Cast<UMetaModifierComponent>(Modifier))
		{
			WorkMetaModifiers.Add(Artefact);
		}
	}
	return WorkMetaModifiers;
}

void UInventory::ApplyCurse()
{
	if (MetaModifierOwnerComponent != nullptr)
	{
		MetaModifierOwnerComponent->SpawnRandomMetaModifier(EMetaModifierType::Curse);
	}
}

void UInventory::HandleCanSpawnMetaModifier(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName)
{
	// CanAcceptCurse must stay last: it can use up a modifier's activation and send events, which
	// may happen only when the name really is a curse.
	if (OwnerComp != nullptr && UCorvainGameplayStatics::IsCurse(MetaModifierName) && !CanAcceptCurse())
	{
		OwnerComp->RejectSpawnModifier();
	}
}

void UInventory::HandleMetaModifierAdded(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName)
{
	ACorvainPlayerState* State = IsOwnerAlive() && CachedOwnerPlayer->IsLocallyControlled() ? CachedOwnerPlayer->GetPlayerState<ACorvainPlayerState>() : nullptr;
	if (IsValid(State))
	{
		State->StatsAddModifierCollected(MetaModifierName);
	}
}

void UInventory::HandleMetaModifierRemoved(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName)
{
	// The name alone decides which event goes out; everything that is not a curse is announced as
	// an artefact.
	if (UCorvainGameplayStatics::IsCurse(MetaModifierName))
	{
		OnCurseLifted.Broadcast(MetaModifierName, IsCursed());
	}
	else
	{
		OnArtefactRemoved.Broadcast(MetaModifierName);
	}
}

// Not a plain query, despite its form: a refusal either spends a curse-removing modifier's
// activation or reports that the curses are full. Call it once per curse about to spawn. With no
// living player or no owner component there is nothing to check, and the curse is accepted.
bool UInventory::CanAcceptCurse()
{
	if (!IsValid(CachedOwnerPlayer) || CachedOwnerPlayer->IsActorBeingDestroyed() || MetaModifierOwnerComponent == nullptr)
	{
		return true;
	}
	int32 CurseCount = 0;
	for (UMetaModifierBaseComponent* Held : MetaModifierOwnerComponent->GetMetaModifiers())
	{
		UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Held);
		if (!IsValid(Modifier) || Modifier->IsBeingDestroyed())
		{
			continue;
		}
		// The first curse remover found pays for the refusal and ends the search, so one curse
		// costs one activation even when several removers are held. No overflow is reported on
		// this path.
		if (Modifier->bRemoveCurses)
		{
			Modifier->ConsumeActivation();
			return false;
		}
		// Challenge modifiers are curses by name but take no place in the limit.
		if (UCorvainGameplayStatics::IsCurse(Modifier->CodeName) && !UCorvainGameplayStatics::IsChallengeModifier(Modifier->CodeName))
		{
			++CurseCount;
		}
	}
	// The count excludes the incoming curse, hence the strict comparison: with a limit of 3, two
	// held curses leave room and three do not.
	if (CurseCount < CurseCountMax)
	{
		return true;
	}
	const USceneComponent* Root = CachedOwnerPlayer->GetRootComponent();
	const FVector WorldPosition = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	FString RoomName;
	FVector RoomPosition;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(CachedOwnerPlayer, -1, RoomName, RoomPosition);
	SendAnalyticsEvent(TEXT("malfunction_overflow"), TEXT("level"), RoomName, TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition),
		TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition));
	OnInventoryCursesFull.Broadcast(this);
	return false;
}

// Returns true when the request was refused, and has then logged it; callers go on only on false.
bool UInventory::RefuseUndefinedModifier(const TCHAR* Call, FName MetaModifierName)
{
	// The host's own code may mark any name; a client only the modifiers the game defines, so
	// what it writes into its record stays bounded by the definitions.
	if (!IsFromClient(Call) || FindMetaModifierDefinition(MetaModifierName) != nullptr)
	{
		return false;
	}
	LogRefusedItemRequest(Call, MetaModifierName.ToString(), TEXT("no meta-modifier is defined so"));
	return true;
}

void UInventory::UnlockMetaModifier(FName MetaModifierName)
{
	if (GetOwner() == nullptr)
	{
		return;
	}
	if (!GetOwner()->HasAuthority())
	{
		Server_UnlockMetaModifier(MetaModifierName);
		return;
	}
	// The new mark is set only on the first unlock, so unlocking again does not bring back a mark
	// the player has cleared.
	if (!SaveData.UnlockedMetaModifiers.Contains(MetaModifierName))
	{
		SaveData.UnlockedMetaModifiers.Add(MetaModifierName);
		if (!MetaModifierName.IsNone())
		{
			// This point is reached only with authority, where a server RPC runs locally instead
			// of being sent.
			Server_SetNewMetaModifier(MetaModifierName, true);
		}
	}
	OnRep_SetSaveData();
}

void UInventory::Server_UnlockMetaModifier_Implementation(FName MetaModifierName)
{
	if (!RefuseUndefinedModifier(TEXT("Server_UnlockMetaModifier"), MetaModifierName))
	{
		UnlockMetaModifier(MetaModifierName);
	}
}

void UInventory::SetNewMetaModifier(FName MetaModifierName, bool bNew)
{
	if (!MetaModifierName.IsNone())
	{
		Server_SetNewMetaModifier(MetaModifierName, bNew);
	}
}

void UInventory::SetUsedMetaModifier(FName MetaModifierName, bool bUsed)
{
	if (!MetaModifierName.IsNone())
	{
		Server_SetUsedMetaModifier(MetaModifierName, bUsed);
	}
}

void UInventory::Server_SetNewMetaModifier_Implementation(FName MetaModifierName, bool bNew)
{
	// The text must be this RPC's own name, since IsFromClient looks the sender up by it.
	if (!RefuseUndefinedModifier(TEXT("Server_SetNewMetaModifier"), MetaModifierName))
	{
		SetMetaModifierMark(&FInventorySaveData::NewMetaModifiers, MetaModifierName, bNew);
	}
}

void UInventory::Server_SetUsedMetaModifier_Implementation(FName MetaModifierName, bool bUsed)
{
	if (!RefuseUndefinedModifier(TEXT("Server_SetUsedMetaModifier"), MetaModifierName))
	{
		SetMetaModifierMark(&FInventorySaveData::UsedMetaModifiers, MetaModifierName, bUsed);
	}
}

// The member pointer picks which list of SaveData to edit, so the new and used marks share one
// path. A mark is the name's presence in the list: setting it twice keeps one entry, and clearing
// an absent one does nothing.
void UInventory::SetMetaModifierMark(TArray<FName> FInventorySaveData::*List, FName MetaModifierName, bool bSet)
{
	if (GetOwner() == nullptr || !GetOwner()->HasAuthority())
	{
		return;
	}
	if (bSet)
	{
		(SaveData.*List).AddUnique(MetaModifierName);
	}
	else
	{
		(SaveData.*List).Remove(MetaModifierName);
	}
	OnRep_SetSaveData();
	// Asks for replication at the next chance instead of waiting for the actor's regular update
	// interval.
	GetOwner()->ForceNetUpdate();
}

void UInventory::ServerCollectArtefact_Implementation(FName ArtefactName)
{
	if (IsFromClient(TEXT("ServerCollectArtefact")) && FindMetaModifierDefinition(ArtefactName) == nullptr)
	{
		// The refusal is already decided by the condition above; this call writes the log line.
		RefuseUndefinedModifier(TEXT("ServerCollectArtefact"), ArtefactName);
		return;
	}
	if (MetaModifierOwnerComponent != nullptr)
	{
		MetaModifierOwnerComponent->SpawnMetaModifier(ArtefactName);
	}
}

// OutSkillNode is left as it was when the name is None or not in the tree, so check the result
// before reading it.
bool UInventory::GetSkillNodeByName(FName Name, FSkillTreeNode& OutSkillNode)
{
	const FSkillTreeNode* Node = FindSkillNode(Name);
	if (Node != nullptr)
	{
		OutSkillNode = *Node;
	}
	return Node != nullptr;
}

bool UInventory::HoldsSkillModifier(FName CodeName) const
{
	const UMetaModifierBaseComponent* Modifier = GetMetaModifier(CodeName);
	// The type is checked as well as the name, so another kind of modifier with the same code name
	// does not count as a node.
	return Modifier != nullptr && Modifier->Type == EMetaModifierType::SkillTreeNode;
}

bool UInventory::HasSkillNode(FName SkillId) const
{
	return HoldsSkillModifier(SkillId);
}

// Holding the node itself is enough. With the flag set, holding its super-charged form counts too:
// for a node A with SuperId B, a player who holds only B gets false without the flag and true with
// it.
bool UInventory::IsSkillNodeEquipped(FName SkillId, bool bIncludeSuperCharged) const
{
	if (HasSkillNode(SkillId))
	{
		return true;
	}
	const FSkillTreeNode* Node = bIncludeSuperCharged ? FindSkillNode(SkillId) : nullptr;
	return Node != nullptr && HasSkillNode(Node->SuperId);
}

bool UInventory::IsSkillNodeSuperCharged(FName SkillId) const
{
	const FSkillTreeNode* Node = FindSkillNode(SkillId);
	return Node != nullptr && HasSkillNode(Node->SuperId);
}

bool UInventory::IsSkillNodeRandom(FName SkillId)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(SkillId);
	// Nodes are random unless their definition sets the argument to 0; a name without a definition
	// counts as random as well.
	return Definition == nullptr || Definition->GetSpawnArgInt(TEXT("Random"), 1) != 0;
}

bool UInventory::IsSkillNodeDisabled(FName SkillId, bool bIncludeSuperCharged) const
{
	const FSkillTreeNode* Node = FindSkillNode(SkillId);
	if (Node == nullptr)
	{
		return false;
	}
	TArray<UMetaModifierComponent*> Curses;
	GetCollectedCurses(Curses);
	return Curses.ContainsByPredicate([Node, bIncludeSuperCharged](const UMetaModifierComponent* Curse) {
		// The None test is needed because a curse that disables nothing would otherwise match
		// every node without a SuperId, None being equal to None.
		return !Curse->DisableSkillNodeCodeName.IsNone() && (Curse->DisableSkillNodeCodeName == Node->Id || (bIncludeSuperCharged && Curse->DisableSkillNodeCodeName == Node->SuperId));
	});
}

// The flags work in pairs, and a node must pass each pair: turning off both sides of the random
// pair returns nothing. With only bLocked set, locked nodes pass and the equipped flags are not
// looked at. With bUnlocked set, locked nodes drop out even if bLocked is set too.
void UInventory::GetSkillNodes(TArray<FSkillTreeNode>& OutSkillNodes, bool bLocked, bool bUnlocked, bool bEquipped, bool bUnequipped, bool bRandom, bool bNonRandom) const
{
	OutSkillNodes.Empty();
	for (const TPair<FName, FSkillTreeNode>& Entry : GetSkillTreeNodes())
	{
		const FSkillTreeNode& Node = Entry.Value;
		const bool bNodeUnlocked = IsSkillNodeUnlocked(Node.Id);
		if (!(bNodeUnlocked ? bUnlocked : bLocked) || !(IsSkillNodeRandom(Node.Id) ? bRandom : bNonRandom))
		{
			continue;
		}
		// With unlocked nodes asked for, a node passes as equipped or unequipped; a locked one never.
		if (bUnlocked && (!bNodeUnlocked || !(HasSkillNode(Node.Id) || HasSkillNode(Node.SuperId) ? bEquipped : bUnequipped)))
		{
			continue;
		}
		OutSkillNodes.Add(Node);
	}
}

int32 UInventory::GetSkillNodeCount(bool bLocked, bool bUnlocked, bool bEquipped, bool bUnequipped) const
{
	TArray<FSkillTreeNode> Nodes;
	// Both random flags are on, so the count does not depend on how a node is offered.
	GetSkillNodes(Nodes, bLocked, bUnlocked, bEquipped, bUnequipped, true, true);
	return Nodes.Num();
}

// Node.CodeName is looked up as a key of the tree, and Mode says which form should be held
// afterwards. A name the tree lacks changes nothing.
void UInventory::ModifySkillNode(FSkillNodeInfo Node)
{
	if (Node.CodeName.IsNone() || !IsOwnerAlive())
	{
		return;
	}
	if (!GetOwner()->HasAuthority())
	{
		ServerModifySkillNode(Node);
		return;
	}
	const FSkillTreeNode* TreeNode = FindSkillNode(Node.CodeName);
	if (TreeNode == nullptr || MetaModifierOwnerComponent == nullptr)
	{
		return;
	}
	UMetaModifierOwnerComponent& Owner = *MetaModifierOwnerComponent;
	switch (Node.Mode)
	{
	case ESkillNodeMode::None:
		// Takes off whichever form is held: the base if present, otherwise the super-charged one.
		Owner.DestroyMetaModifier(GetMetaModifier(TreeNode->Id) != nullptr ? TreeNode->Id : TreeNode->SuperId);
		break;
	case ESkillNodeMode::Equipped:
		// Either form blocks the spawn, so equipping twice adds no duplicate and a super-charged
		// node is not joined by its base.
		if (GetMetaModifier(TreeNode->Id) == nullptr && GetMetaModifier(TreeNode->SuperId) == nullptr)
		{
			Owner.SpawnMetaModifier(TreeNode->Id);
		}
		break;
	case ESkillNodeMode::SuperCharged:
		if (!TreeNode->SuperId.IsNone() && GetMetaModifier(TreeNode->SuperId) == nullptr)
		{
			// The base goes before its replacement comes, so the two forms do not stand side by
			// side. Holding the base is not a condition for super-charging.
			Owner.DestroyMetaModifier(TreeNode->Id);
			Owner.SpawnMetaModifier(TreeNode->SuperId);
		}
		break;
	}
}

void UInventory::ServerModifySkillNode_Implementation(FSkillNodeInfo Node)
{
	// A client equips only what its record has unlocked; taking a node off is always allowed.
	if (IsFromClient(TEXT("ServerModifySkillNode")) && Node.Mode != ESkillNodeMode::None && !IsSkillNodeUnlocked(Node.CodeName))
	{
		LogRefusedItemRequest(TEXT("ServerModifySkillNode"), Node.CodeName.ToString(), TEXT("the node is not unlocked"));
		return;
	}
	ModifySkillNode(Node);
}

FSkillNodeInfo UInventory::GetSavedSkillTreeNode(FName NodeName) const
{
	const FSkillNodeInfo* Saved = SkillData.Nodes.FindByPredicate([NodeName](const FSkillNodeInfo& Info) { return Info.CodeName == NodeName; });
	// A node with no saved entry comes back under the asked name with mode None and slot -1, so
	// callers need no separate "not found" case.
	return Saved ? *Saved : FSkillNodeInfo{NodeName, ESkillNodeMode::None, -1};
}

TSubclassOf<ACollectibleBase> UInventory::GetSkillNodeCollectibleClass(FName SkillId) const
{
	TArray<TSubclassOf<ACollectibleBase>> Unlocked;
	GetUnlockedItems(Unlocked);
	for (const TSubclassOf<ACollectibleBase>& Class : Unlocked)
	{
		// The node name is read from the class default object, so no collectible is spawned to
		// find it. Empty class entries are skipped and the first match wins.
		const ASkillNodeCollectible* Node = Class.Get() != nullptr ? Cast<ASkillNodeCollectible>(Class->GetDefaultObject()) : nullptr;
		if (Node != nullptr && Node->SkillNode == SkillId)
		{
			return Class;
		}
	}
	return nullptr;
}

TArray<FName> UInventory::GetModifierCodeNames(EMetaModifierType Type)
{
	TArray<FName> Names;
	GetItemDefinitionCodeNames(EItemDefinitionTable::MetaModifiers, {Type}, Names);
	return Names;
}

TArray<FName> UInventory::GetWeaponModifierCodeNames(const TArray<EMetaModifierType>& Types)
{
	TArray<FName> Names;
	GetItemDefinitionCodeNames(EItemDefinitionTable::WeaponVariations, TSet<EMetaModifierType>(Types), Names);
	return Names;
}

void UInventory::GetSpawnableModifierCodeNames(EMetaModifierType Type, TArray<FName>& OutNames)
{
	GetItemDefinitionCodeNames(EItemDefinitionTable::All, {Type}, OutNames);
}

TMap<FName, FChallengeModifierSpawnInfo> UInventory::GetChallengeModifierSpawnInfo()
{
	return GetChallengeModifierSpawnInfos();
}

bool UInventory::GetInventoryModifierTargetPlayer(FName ArtefactName)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	// A missing argument means no here, but a missing definition means yes.
	return Definition == nullptr || Definition->GetSpawnArgInt(TEXT("TargetPlayer"), 0) != 0;
}
