// Connecting a modifier: it binds exactly the owner events its settings need and changes the
// owner's numbers, and disconnecting takes both back; curses go one activation each, a skill node
// is disabled only when one is held, and an enemy owner takes only the steps for any character.
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

namespace
{
	class FMetaModifierConnectTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
		}

		UMetaModifierComponent* Give(AActor* Owner, TFunctionRef<void(UMetaModifierComponent&)> Configure)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Owner);
			Mod->CodeName = TEXT("Connected");
			Configure(*Mod);
			Mod->RegisterComponent();
			return Mod;
		}

		// The names of Mod's handlers on every owner event a modifier may join, sorted.
		TArray<FString> BoundHandlers(const UObject* Mod, ACorvainCharacter& Owner) const
		{
			TArray<const FMulticastScriptDelegate*> Events;
			if (const UHealthComponent* Health = Owner.GetHealthComponent())
			{
				Events.Append({&Health->OnDamageTaken, &Health->OnDamageAbsorbed, &Health->OnHealed, &Health->OnHealthChanged, &Health->OnLowHealthModeChanged});
			}
			if (const APlayerCharacter* AsPlayer = Cast<APlayerCharacter>(&Owner))
			{
				Events.Append({&AsPlayer->OnPlayerJumped, &AsPlayer->OnPlayerLanded, &AsPlayer->OnItemCollected, &AsPlayer->OnItemBought, &AsPlayer->OnActorKilled,
					&AsPlayer->OnActorStaggered, &AsPlayer->OnEnemyDamaged, &AsPlayer->OnDodgedEnemy, &AsPlayer->OnWeaponUpgraded, &AsPlayer->OnHealthSacrificed,
					&AsPlayer->OnMainWeaponChanged});
				const UInventory* Inventory = AsPlayer->Inventory;
				Events.Append({&Inventory->OnKeyUsed, &Inventory->OnKeyAmountChanged, &Inventory->OnInventoryItemConsume, &Inventory->OnNoConsumeKey, &Inventory->OnNoConsumeConsumable});
				Events.Append({&AsPlayer->MaxHealthUpgrade->OnChanged, &AsPlayer->MaxHealthUpgrade->OnConsumed, &AsPlayer->PlayerSanity->OnSanityChanged});
				Events.Append({&AsPlayer->AdrenalineComponent->OnAdrenalineLevelChanged, &AsPlayer->AdrenalineComponent->OnAdrenalineReset});
				if (const UDashAbilityComponent* Dash = AsPlayer->DashAbilityComponent)
				{
					Events.Append({&Dash->OnDashStart, &Dash->OnDashStop});
				}
				if (const UAltFireComponent* AltFire = AsPlayer->GetAltFireComponent())
				{
					Events.Append({&AltFire->OnAltFireUsed, &AltFire->OnReadyToUse});
				}
			}
			TArray<FString> Names;
			for (const FMulticastScriptDelegate* Event : Events)
			{
				for (const FScriptDelegate& Binding : Event->GetInvocationList())
				{
					if (Binding.GetUObjectEvenIfUnreachable() == Mod)
					{
						Names.Add(Binding.GetFunctionName().ToString());
					}
				}
			}
			Names.Sort();
			return Names;
		}

		APlayerCharacter* Player = nullptr;
	};
}

// Each setting binds its handlers and nothing else, and a disconnect leaves none.
TEST_F(FMetaModifierConnectTest, ASettingBindsExactlyItsHandlersAndDisconnectTakesThemAll)
{
	struct FCase
	{
		const TCHAR* Label;
		TFunction<void(UMetaModifierComponent&)> Configure;
		TArray<FString> Expected;
	};
	const FCase Cases[] = {
		{TEXT("nothing"), [](UMetaModifierComponent&) {}, {}},
		{TEXT("money loss"), [](UMetaModifierComponent& M) { M.LoseMoneyPercentOnDamage = 0.1f; }, {TEXT("OnOwnerDamageTaken")}},
		{TEXT("absorber"), [](UMetaModifierComponent& M) { M.bAbsorbAllDamage = true; }, {TEXT("OnDamageAbsorbed"), TEXT("OnOwnerDamageTaken")}},
		{TEXT("bounce"), [](UMetaModifierComponent& M) { M.LandingBounceFactor = 2.f; }, {TEXT("OnOwnerJumped"), TEXT("OnOwnerLanding")}},
		{TEXT("kills and staggers"),
			[](UMetaModifierComponent& M) {
				M.KillsUntilRemoved = 2;
				M.EventA.Type = EMetaModifierEventType::Stagger;
			},
			{TEXT("HandleOwnerKilledActor"), TEXT("HandleOwnerStaggeredActor")}},
		{TEXT("door keys"), [](UMetaModifierComponent& M) { M.KeysUsedUntilRemoved = 1; }, {TEXT("HandleNoConsumeKey"), TEXT("OnOwnerKeyUsed")}},
		{TEXT("coins"), [](UMetaModifierComponent& M) { M.HealthRegainedByMoneyCollected = 0.5f; }, {TEXT("OnOwnerKeyAmountChanged")}},
		{TEXT("shop"), [](UMetaModifierComponent& M) { M.ShopPriceModifierPercent = -10; }, {TEXT("OnOwnerItemBought")}},
		{TEXT("collecting"), [](UMetaModifierComponent& M) { M.EventB.Type = EMetaModifierEventType::Collect; }, {TEXT("OnOwnerItemCollected")}},
		{TEXT("hits and dodges"),
			[](UMetaModifierComponent& M) {
				M.DamageToHealthConversionMultiplier = 0.1f;
				M.PerfectDodgeModifySanity = 1.f;
			},
			{TEXT("OnOwnerDamagedEnemy"), TEXT("OnOwnerDodgedEnemy")}},
		{TEXT("upgrades and health paid"),
			[](UMetaModifierComponent& M) {
				M.GunUpgradesUntilRemoved = 1;
				M.HealthSacrificedUntilRemoved = 5.f;
				M.MaxHealthUpgradeAmountUntilRemoved = 1;
			},
			{TEXT("HandleMaxHealthUpgradeChanged"), TEXT("OnOwnerGunUpgraded"), TEXT("OnOwnerHealthSacrificed")}},
		{TEXT("heals, sanity gains, adrenaline reset"),
			[](UMetaModifierComponent& M) {
				M.EventA.Type = EMetaModifierEventType::Heal;
				M.EventB.Type = EMetaModifierEventType::AdrenalineReset;
				M.SanityGainedUntilRemoved = 5.f;
			},
			{TEXT("HandleAdrenalineReset"), TEXT("HandleOwnerHealed"), TEXT("OnOwnerSanityChanged")}},
	};
	for (const FCase& Case : Cases)
	{
		UMetaModifierComponent* Mod = Give(Player, Case.Configure);
		EXPECT_EQ(BoundHandlers(Mod, *Player), Case.Expected) << Case.Label;
		Mod->DetachFromOwner();
		EXPECT_TRUE(BoundHandlers(Mod, *Player).IsEmpty()) << Case.Label << ": nothing after disconnect";
		Mod->DestroyComponent();
	}
}

// What a connect adds to the owner's numbers a disconnect takes back exactly.
TEST_F(FMetaModifierConnectTest, ConnectAndDisconnectReturnEveryNumberTheyTouch)
{
	AEnemyManager* Enemies = World->SpawnActor<AEnemyManager>();
	ASSERT_EQ(AEnemyManager::Get(Player), Enemies);
	UHealthComponent* Health = Player->GetHealthComponent();
	USimpleAttributeComponent* Upgrades = Player->MaxHealthUpgrade;
	const int32 Percent = Health->DamageModifierPercent;
	const float UpgradeMax = Upgrades->GetMax();
	const int32 Speed = Enemies->GetSpeedModifier();
	UMetaModifierComponent* Mod = Give(Player, [](UMetaModifierComponent& M) {
		M.bInvincibility = true;
		M.DamageReceivedModifierPercent = 20;
		M.MaxHealthUpgradeAdd = 1;
		M.EnemyMovementSpeedModifierPercent = 1;
	});
	EXPECT_TRUE(Health->IsInvulnerable(-1));
	EXPECT_EQ(Health->DamageModifierPercent, Percent + 20);
	EXPECT_FLOAT_EQ(Upgrades->GetMax(), UpgradeMax + 1.f);
	EXPECT_EQ(Enemies->GetSpeedModifier(), Speed + 1);
	Mod->DetachFromOwner();
	EXPECT_FALSE(Health->IsInvulnerable(-1));
	EXPECT_EQ(Health->DamageModifierPercent, Percent);
	EXPECT_FLOAT_EQ(Upgrades->GetMax(), UpgradeMax);
	EXPECT_EQ(Enemies->GetSpeedModifier(), Speed);
}

// With two activations a curse remover takes two of three curses and is gone on the next tick;
// a skill-node disabler with no node held disables nothing.
TEST_F(FMetaModifierConnectTest, CursesGoOneActivationEachAndNoSkillNodeMeansNoneDisabled)
{
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("ConnectCurses"), TEXT(R"({"MetaMods": {
		"C_One": {"Type": "Curse"}, "C_Two": {"Type": "Curse"}, "C_Three": {"Type": "Curse"}}})")));
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
	for (const TCHAR* Curse : {TEXT("C_One"), TEXT("C_Two"), TEXT("C_Three")})
	{
		Owner->SpawnMetaModifier(Curse);
	}
	TArray<UMetaModifierBaseComponent*> Curses;
	Player->Inventory->GetCurses(Curses);
	ASSERT_EQ(Curses.Num(), 3);
	UMetaModifierComponent* Remover = Give(Player, [](UMetaModifierComponent& M) {
		M.bRemoveCurses = true;
		M.ActivationsUntilRemoved = 2;
		M.bDisableSkillNode = true;
	});
	Step(2);
	Player->Inventory->GetCurses(Curses);
	EXPECT_EQ(Curses.Num(), 1);
	EXPECT_FALSE(IsValid(Remover) && !Remover->IsBeingDestroyed()) << "both activations used";
	EXPECT_EQ(Remover->DisabledSkillNodeComponent, nullptr);
	ResetTestItemDefinitions();
}

// An enemy's modifier takes the health steps and none of the player's: its hit handler and damage
// percent, but no enemy-manager speed and no player events.
TEST_F(FMetaModifierConnectTest, AnEnemyOwnerTakesOnlyTheStepsForAnyCharacter)
{
	AEnemyManager* Enemies = World->SpawnActor<AEnemyManager>();
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(500.f, 0.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Enemy, nullptr);
	const int32 Percent = Enemy->GetHealthComponent()->DamageModifierPercent;
	UMetaModifierComponent* Mod = Give(Enemy, [](UMetaModifierComponent& M) {
		M.DamageReceivedModifierPercent = 20;
		M.EnemyMovementSpeedModifierPercent = 1;
		M.DamageCountUntilRemoved = 3;
		M.KillsUntilRemoved = 3;
	});
	EXPECT_EQ(BoundHandlers(Mod, *Enemy), TArray<FString>({TEXT("OnOwnerDamageTaken")}));
	EXPECT_EQ(Enemy->GetHealthComponent()->DamageModifierPercent, Percent + 20);
	EXPECT_EQ(Enemies->GetSpeedModifier(), 0);
}
