#include "PlayerWorldTest.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Components/CapsuleComponent.h"
#include "Dom/JsonObject.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/PlayerDeathHandlerComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Player/CorvainPlayerState.h"
#include "PlayerTestTypes.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	// The host's character with the analytics recorded.
	class FPlayerDeathTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Provider = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
		}

		virtual void TearDown() override
		{
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FPlayerWorldTest::TearDown();
		}

		FString Attribute(const FAnalyticsProviderRecording::FRecordedEvent& Event, const TCHAR* Key) const
		{
			const FAnalyticsEventAttribute* Found = Event.Attributes.FindByPredicate([Key](const FAnalyticsEventAttribute& A) { return A.AttrName == Key; });
			return Found != nullptr ? Found->GetValue() : TEXT("<missing>");
		}

		TArray<FString> Keys(const FAnalyticsProviderRecording::FRecordedEvent& Event) const
		{
			TArray<FString> Out;
			for (const FAnalyticsEventAttribute& A : Event.Attributes)
			{
				Out.Add(A.AttrName);
			}
			return Out;
		}

		UMetaModifierComponent* Modifier(FName CodeName, EMetaModifierType Type)
		{
			UMetaModifierComponent* Component = NewObject<UMetaModifierComponent>(Character);
			Component->CodeName = CodeName;
			Component->Type = Type;
			Component->RegisterComponent();
			return Component;
		}

		TSharedPtr<FAnalyticsProviderRecording> Provider;
		APlayerTestCharacter* Character = nullptr;
	};
}

// What a death reports as its killer: the instigator, or for a death the player brought on
// itself (no instigator counts as that) the modifier that did it, or the fall out of the world.
TEST_F(FPlayerDeathTest, ADeathReportsItsKillerByInstigatorModifierOrFall)
{
	APlayerTestCharacter* Enemy = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	struct FCase
	{
		const TCHAR* Name;
		AActor* Instigator;
		UActorComponent* SourceComponent;
		TSubclassOf<UDamageType> Type;
		FString Expected;
	};
	const FCase Cases[] = {
		{TEXT("another actor"), Enemy, nullptr, nullptr, Enemy->GetName()},
		{TEXT("a fall with no instigator"), nullptr, nullptr, UCorvainDamageTypeKillZ::StaticClass(), TEXT("FellOutOfWorld")},
		{TEXT("a parasite"), Character, Modifier(TEXT("Leech"), EMetaModifierType::Parasite), nullptr, TEXT("Parasite_Leech")},
		{TEXT("a weapon modifier"), Character, Modifier(TEXT("Sharp"), EMetaModifierType::WeaponMod_Neg_Free_Shop), nullptr, TEXT("WeaponMod_Sharp")},
		{TEXT("an artefact"), nullptr, Modifier(TEXT("Lucky"), EMetaModifierType::Artefact), nullptr, TEXT("Lucky")},
	};
	for (const FCase& Case : Cases)
	{
		FCorvainDamageEvent Event;
		Event.DamageInstigatorActor = Case.Instigator;
		Event.DamageSourceComponent = Case.SourceComponent;
		Event.Descriptor.DamageTypeClass = Case.Type;
		Character->HandlePlayerDeath(Character, Event);
		ASSERT_FALSE(Provider->FindEvents(TEXT("player_death")).IsEmpty()) << Case.Name;
		const FAnalyticsProviderRecording::FRecordedEvent& Death = *Provider->FindEvents(TEXT("player_death")).Last();
		EXPECT_EQ(Attribute(Death, TEXT("killer_type")), Case.Expected) << Case.Name;
	}
	const FAnalyticsProviderRecording::FRecordedEvent& Death = *Provider->FindEvents(TEXT("player_death")).Last();
	EXPECT_EQ(Keys(Death), TArray<FString>({TEXT("killer_type"), TEXT("damage_type"), TEXT("bool:avenge_enemy"), TEXT("{}:world_pos"), TEXT("level"),
							   TEXT("{}:level_pos"), TEXT("level_id")}));
	// The positions are JSON object bodies.
	for (const TCHAR* Key : {TEXT("{}:world_pos"), TEXT("{}:level_pos")})
	{
		TSharedPtr<FJsonObject> Object;
		EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{") + Attribute(Death, Key) + TEXT("}")), Object)) << Key;
	}
	EXPECT_TRUE(Character->IsDying());
	EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("PlayerDead")));
	Character->DeathHandled(Character, FCorvainDamageEvent());
	EXPECT_FALSE(Character->IsDying());
}

// Only the character controlled here reports; the partner's copy still tells its listeners.
TEST_F(FPlayerDeathTest, ARemoteCharacterSendsNoAnalyticsButStillBroadcasts)
{
	APlayerTestCharacter* Remote = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Remote);
	APlayerTestCharacter* Target = SpawnCharacter(FVector(900.f, 0.f, 0.f));
	Remote->HandleKilledActor(Target, FCorvainDamageEvent());
	Remote->HandlePlayerDeath(Remote, FCorvainDamageEvent());
	EXPECT_TRUE(Provider->FindEvents(TEXT("target_killed")).IsEmpty());
	EXPECT_TRUE(Provider->FindEvents(TEXT("player_death")).IsEmpty());
	EXPECT_EQ(Recorder->ActorsKilled, 1);
	EXPECT_TRUE(Remote->IsDying());

	// A kill of something that is no enemy still counts and is reported.
	Character->HandleKilledActor(Target, FCorvainDamageEvent());
	ASSERT_EQ(Provider->FindEvents(TEXT("target_killed")).Num(), 1);
	EXPECT_EQ(Attribute(*Provider->FindEvents(TEXT("target_killed"))[0], TEXT("target_type")), Target->GetClass()->GetName());
}

// A death goes to the downing first: solo, that declines, and the player's own handler takes it,
// whose controller's reaction then ends the dying.
TEST_F(FPlayerDeathTest, ASoloDeathEndsInThePlayersDeathReaction)
{
	NewObject<UPlayerDeathHandlerComponent>(Character)->RegisterComponent();
	FCorvainDamageDescriptor Hit;
	Hit.Damage = 100000.f;
	Character->GetHealthComponent()->InvulnerabilityTime = -1.f;
	APlayerTestCharacter* Dealer = SpawnCharacter(FVector(300.f, 0.f, 0.f));
	ASSERT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Character, Dealer, Hit));
	EXPECT_FALSE(Character->GetHealthComponent()->IsAlive());
	EXPECT_EQ(Provider->FindEvents(TEXT("player_death")).Num(), 1);
	EXPECT_FALSE(Character->IsDying());
	EXPECT_EQ(Character->GetDownedState(), EDownedState::Alive);
}

// Each hit the player takes counts in its player state's statistics on every machine; only the
// character controlled here reports it, with what hit it and the health it has left.
TEST_F(FPlayerDeathTest, AHitTakenCountsInTheStatisticsAndIsReportedWhereThePlayerIsControlled)
{
	ACorvainPlayerState* State = Character->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(State, nullptr);
	APlayerTestCharacter* Enemy = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UHealthComponent* Health = Character->GetHealthComponent();
	Health->DisableStunningAndRemoveStunBar();
	Health->ResetMaxHealth(5.f);
	for (const float Damage : {1.f, 2.f})
	{
		Health->InvulnerabilityTime = -1.f;
		FCorvainDamageDescriptor Hit;
		Hit.Damage = Damage;
		ASSERT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Character, Enemy, Hit)) << Damage;
	}
	EXPECT_FLOAT_EQ(State->Stats.DamageTaken, 3.f);
	EXPECT_EQ(State->Stats.DamageTakenInstances, 2);

	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Reports = Provider->FindEvents(TEXT("player_damage_taken"));
	ASSERT_EQ(Reports.Num(), 2);
	const FAnalyticsProviderRecording::FRecordedEvent& Last = *Reports.Last();
	EXPECT_EQ(Keys(Last), TArray<FString>({TEXT("float:damage"), TEXT("damage_source"), TEXT("damage_type"), TEXT("float:health_left"), TEXT("{}:world_pos"),
							  TEXT("level"), TEXT("{}:level_pos"), TEXT("level_id")}));
	EXPECT_FLOAT_EQ(FCString::Atof(*Attribute(Last, TEXT("float:damage"))), 2.f);
	EXPECT_EQ(Attribute(Last, TEXT("damage_source")), Enemy->GetName());
	EXPECT_FLOAT_EQ(FCString::Atof(*Attribute(Last, TEXT("float:health_left"))), 2.f) << "the health after the hit";
	TSharedPtr<FJsonObject> Position;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{") + Attribute(Last, TEXT("{}:world_pos")) + TEXT("}")), Position));

	// The partner's copy reports nothing; a damage that is no number spoils no total.
	Enemy->GetHealthComponent()->DisableStunningAndRemoveStunBar();
	FCorvainDamageDescriptor Hit;
	Hit.Damage = 1.f;
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Enemy, Character, Hit);
	EXPECT_EQ(Provider->FindEvents(TEXT("player_damage_taken")).Num(), 2);
	EXPECT_FLOAT_EQ(State->StatsAddDamageTaken(std::numeric_limits<float>::quiet_NaN()), 3.f);
	EXPECT_EQ(State->Stats.DamageTakenInstances, 2);
}
