// A hostile co-op client floods the host with calls it refuses: the host changes nothing and logs
// each kind of refusal once a second, not once a packet.
#include "HostileClientTest.h"

#include "AbilitySystemComponent.h"
#include "Damage/DamageTestTypes.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/ReloadingClip.h"
#include "Logging/CapturedLog.h"
#include "Private/Net/NetPacketArchive.h"

#include <limits>

// Sends the host calls it must refuse and reads the host's own state around them. The test first
// gives the host known health, clip and dash values, then walks a table that pairs a call made
// from the client's side with a reader of the host's copy. Most entries go through the client's
// copies of its pawn and rifle; the last two send packets built by hand. The rows name the server
// calls that the table covers.
HOSTILE_CLIENT_ROW(UHealthComponent, ServerApplyDamage);
HOSTILE_CLIENT_ROW(UHealthComponent, ServerApplyHeal);
HOSTILE_CLIENT_ROW(UHealthComponent, ServerApplyDrain);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerStartReloading);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerAddGunUpgrade);
HOSTILE_CLIENT_ROW(UDashAbilityComponent, ServerPrepareDash);
HOSTILE_CLIENT_ROW(UMetaModifierOwnerComponent, Server_SpawnMetaModifier);
HOSTILE_CLIENT_ROW(UAbilitySystemComponent, ServerTryActivateAbility);

TEST_F(FHostileClientTest, AFloodOfEachKindOfRefusedCallChangesNothingOnTheHostAndLogsOnceASecond)
{
	APlayerCharacter* Own = ClientPC()->GetPawn<APlayerCharacter>();
	APlayerCharacter* OwnOnHost = ClientPawnOnServer();
	ADamageTestClipRifle* OwnRifle = ClientCopy<ADamageTestClipRifle>(Rifle);
	// Room for a heal, a drain turned heal or a refill that must not happen; the host holds the
	// granted dash level (none is granted here).
	UHealthComponent* OwnHealthOnHost = OwnOnHost->GetHealthComponent();
	OwnHealthOnHost->Heal(1.f, true, true, EHealType::OneTime);
	OwnHealthOnHost->ResetMaxHealth(100.f);
	OwnHealthOnHost->ModifyHealth(-50.f);
	// Both clips start at 10 because the table reads them separately: one for the percentage that
	// is no number, the other for the call on a rifle the client does not own.
	Rifle->Magazine->CurrentBullets = 10.f;
	HostRifle->Magazine->CurrentBullets = 10.f;
	// Runs the body directly on the host, without a packet, so the level is known before the
	// client asks for 5.
	OwnOnHost->DashAbilityComponent->ServerPrepareDash_Implementation(0);
	Step(3);

	// NaN compares false with every number, so a check such as x < 0 would not catch it by itself.
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();
	const FCorvainDamageEvent NegativeHit = MakeClientHit(-5.f);
	FGunUpgrades NotANumberUpgrade;
	NotANumberUpgrade.FireRateModifier = NotANumber;
	const auto Health = [&] { return FString::SanitizeFloat(OwnHealthOnHost->GetHealth()); };
	const auto FiringOf = [](const APlayerWeapon* Gun) { return FString::Printf(TEXT("%d %d"), Gun->bFiringRequested ? 1 : 0, Gun->RndSeed); };
	// The reloading flag stands beside the bullet count so that a reload that has begun but not
	// yet filled the clip also shows as a change.
	const auto MagazineOf = [](const ADamageTestClipRifle* Gun) {
		return FString::Printf(TEXT("%s %d"), *FString::SanitizeFloat(Gun->Magazine->CurrentBullets), Gun->Magazine->IsReloading() ? 1 : 0);
	};
	// An entry holds its description, the log category, a piece of the refusal's line, the call,
	// and the reader of the state the call must leave alone. The lambdas capture locals by
	// reference, so the table must not outlive this body.
	const FHostileCall Cases[] = {
		{TEXT("a hit on its own pawn with negative damage"), TEXT("LogTemp"), "refused a peer's hit",
			[&] { Own->GetHealthComponent()->ServerApplyDamage(NegativeHit); }, Health},
		{TEXT("a negative heal"), TEXT("LogTemp"), "refused a heal", [&] { Own->GetHealthComponent()->ServerApplyHeal(-5.f, true, true, EHealType::OneTime); },
			Health},
		{TEXT("a negative drain"), TEXT("LogTemp"), "refused a drain", [&] { Own->GetHealthComponent()->ServerApplyDrain(-5.f, nullptr); }, Health},
		{TEXT("a reload at a percentage that is no number"), TEXT("LogWeapons"), "dropped a reload request",
			[&] { OwnRifle->ServerStartReloading(true, NotANumber); }, [&] { return MagazineOf(Rifle); }},
		{TEXT("an upgrade with a number that is none"), TEXT("LogWeapons"), "dropped an upgrade",
			[&] { OwnRifle->ServerAddGunUpgrade(NotANumberUpgrade, 0.f, FText(), EGunUpgradeType::StatBlock); },
			[&] {
				// A taken upgrade could show in the modifier itself or in either timed list, so
				// the text holds all three.
				return FString::Printf(TEXT("%s %d %d"), *FString::SanitizeFloat(Rifle->NonremovableUpgrades.FireRateModifier), Rifle->TimedUpgrades.Num(),
					Rifle->PendingTimedUpgrades.Num());
			}},
		{TEXT("a dash level above the granted one"), TEXT("LogTemp"), "a client asked for dash level", [&] { Own->DashAbilityComponent->ServerPrepareDash(5); },
			[&] { return FString::FromInt(OwnOnHost->DashAbilityComponent->GetDashLevel()); }},
		{TEXT("a meta-modifier nothing defines"), TEXT("LogMetaModifierOwner"), "Server_SpawnMetaModifier dropped",
			[&] { Own->GetMetaModifierOwner()->SpawnMetaModifier(TEXT("MM_NoSuchModifier")); },
			[&] { return FString::FromInt(OwnOnHost->GetMetaModifierOwner()->GetMetaModifiers().Num()); }},
		{TEXT("an ability it was not granted"), TEXT("LogAbilityReplication"), "ServerTryActivateAbility(",
			[&] { Own->GetAbilitySystemComponent()->ServerTryActivateAbility(FGameplayAbilitySpecHandle(), true, FPredictionKey()); },
			[&] {
				// Counts specs that are active, not those granted: the call asks for an activation
				// and brings an empty handle.
				int32 Active = 0;
				for (const FGameplayAbilitySpec& Spec : OwnOnHost->GetAbilitySystemComponent()->GetActivatableAbilities())
				{
					Active += Spec.IsActive() ? 1 : 0;
				}
				return FString::FromInt(Active);
			}},
		{TEXT("a multicast of its own rifle"), TEXT("LogNet"), "not a server call",
			[&] {
				// The writer must put the arguments in the order of the function's parameters:
				// here the seed, then one byte. A seed of 7 that got through would show in the
				// reader's text.
				SendToServer(ENetMessageKind::Rpc, ForgeCall(Rifle, TEXT("MulticastStartFiring"), [](FNetPacketWriter& Writer) {
					int32 Seed = 7;
					Writer << Seed;
					Writer.WriteByte(0);
				}));
			},
			[&] { return FiringOf(Rifle); }},
		{TEXT("a reload of the host's rifle"), TEXT("LogNet"), "the actor is not its own",
			[&] {
				// The arguments are true and a finite 1.0, in the same order as the earlier reload
				// case, so the rifle's owner is what is left to refuse.
				SendToServer(ENetMessageKind::Rpc, ForgeCall(HostRifle, TEXT("ServerStartReloading"), [](FNetPacketWriter& Writer) {
					Writer.WriteByte(1);
					float Percentage = 1.f;
					Writer << Percentage;
				}));
			},
			[&] { return MagazineOf(HostRifle); }},
	};
	for (const FHostileCall& Case : Cases)
	{
		ExpectRefused(Case);
	}
}
