/*
 * Checks how long a hit makes the player invulnerable, depending on impact, damage type and an
 * attached modifier, and that a KillZ hit marks a fall off a cliff. A table runs each combination
 * through the real damage call on one player, whose health and invulnerability are reset before
 * each row.
 */
#include "PlayerWorldTest.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeConstant.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeShortInvulnerability.h"
#include "PlayerTestTypes.h"

TEST_F(FPlayerWorldTest, AHitGivesThePlayerTheInvulnerabilityOfItsImpactTypeAndModifiers)
{
	APlayerTestCharacter* Player = HostCharacter();
	APlayerTestCharacter* Dealer = SpawnCharacter(FVector(300.f, 0.f, 0.f));
	UHealthComponent* Health = Player->GetHealthComponent();
	// A stagger would double the later hits.
	Health->DisableStunningAndRemoveStunBar();
	UMetaModifierComponent* Steady = NewObject<UMetaModifierComponent>(Player);
	Steady->CodeName = TEXT("TestModifier");
	Steady->RegisterComponent();
	// Lengthens the invulnerability by half a second, but only while connected to the player: a
	// light hit then gives 2 + 0.5 = 2.5 s.
	Steady->DamageInvulnerabilityTimeDelta = 0.5f;
	struct FCase
	{
		const TCHAR* Name;
		EDamageImpactType Impact;
		TSubclassOf<UCorvainDamageType> Type;
		bool bSteady;
		float Invulnerability;
	};
	// The defaults: 2 s a hit, 1 s more for a heavy one.
	const FCase Cases[] = {
		{TEXT("a light hit"), EDamageImpactType::Light, UCorvainDamageType::StaticClass(), false, 2.f},
		{TEXT("a heavy hit"), EDamageImpactType::Heavy, UCorvainDamageType::StaticClass(), false, 3.f},
		{TEXT("a take-down adds nothing"), EDamageImpactType::TakeDown, UCorvainDamageType::StaticClass(), false, 2.f},
		{TEXT("a modifier's half second"), EDamageImpactType::Light, UCorvainDamageType::StaticClass(), true, 2.5f},
		{TEXT("a type that shortens it"), EDamageImpactType::Light, UCorvainDamageTypeShortInvulnerability::StaticClass(), false, 0.25f},
		{TEXT("a type that takes it all away"), EDamageImpactType::Heavy, UCorvainDamageTypeConstant::StaticClass(), false, -1.f},
	};
	for (const FCase& Case : Cases)
	{
		// The time left from the previous row would otherwise stop this row's hit.
		Health->InvulnerabilityTime = -1.f;
		Health->ResetMaxHealth(5.f);
		// Taken off in every row, also when it was not connected, so that no row depends on the
		// one before.
		Player->GetMetaModifierConnection()->RemoveMetaModifier(Steady);
		if (Case.bSteady)
		{
			Player->GetMetaModifierConnection()->AddMetaModifier(Steady);
		}
		FCorvainDamageDescriptor Hit;
		Hit.ImpactType = Case.Impact;
		Hit.DamageTypeClass = Case.Type;
		ASSERT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Player, Dealer, Hit)) << Case.Name;
		// Health starts each row at 5 and the descriptor's own damage takes 1, whatever the impact
		// or type.
		EXPECT_FLOAT_EQ(Health->GetHealth(), 4.f) << Case.Name;
		// The last row expects -1, the value set before the hit: that type leaves no
		// invulnerability even for a heavy impact.
		EXPECT_FLOAT_EQ(Health->InvulnerabilityTime, Case.Invulnerability) << Case.Name;
	}
	// None of the ordinary hits above may set the flag; only the KillZ hit below does.
	EXPECT_FALSE(Player->bFellOffCliff);
	Health->InvulnerabilityTime = -1.f;
	FCorvainDamageDescriptor Fall;
	Fall.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass();
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Player, Dealer, Fall);
	EXPECT_TRUE(Player->bFellOffCliff);
}
