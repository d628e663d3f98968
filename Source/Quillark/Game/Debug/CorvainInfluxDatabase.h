#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

#include <atomic>

#include "CorvainInfluxDatabase.generated.h"

enum class EBiome : uint8;
class FInfluxPerformanceTracker;

/**
 * Streams the running game's frame figures to an InfluxDB database over HTTP, in its line
 * protocol: each second the frame statistics, each room change an annotation and the 95th
 * percentiles of the room left. Lines collect in PendingLines and go out in batches from a pool
 * task. Off unless the settings ([/Script/Quillark.CorvainInfluxDatabase] bEnabled, ServerAddress,
 * ServerPort) or the host option -Metrics=host:port switch it on before Initialize.
 */
UCLASS()
class QUILLARK_API UCorvainInfluxDatabase : public UObject
{
	GENERATED_BODY()

public:
	// The most text PendingLines holds: beyond it the oldest lines are dropped.
	static constexpr int32 MaxPendingBytes = 4 * 1024 * 1024;

	static UCorvainInfluxDatabase* Get(const UObject* WorldContextObject);

	// The settings, then the host option -Metrics=host:port (which switches the writer on); the
	// game instance reads them before Initialize, which makes the tracker only when enabled.
	void ReadSettings();
	void Initialize();
	void Tick(float DeltaSeconds);
	void Shutdown();

	void WriteStat(const FString& Name, const TMap<FString, double>& Fields, const TMap<FString, FString>& Tags);
	void WriteStat(const FString& Name, const TMap<FString, FString>& Fields, const TMap<FString, FString>& Tags);
	void WriteAnnotation(const FString& Title, const FString& Text, const TArray<FString>& Tags);

	bool IsInitialized() const { return bInitialized; }
	const FString& GetPendingLines() const { return PendingLines; }
	const FString& GetWriteUrl() const { return WriteUrl; }
	const FString& GetRunId() const { return RunId; }
	const FString& GetLastRoomName() const { return LastRoomName; }
	int32 GetRequestsInFlight() const { return RequestsInFlight.load(); }
	float GetTimeSinceFlush() const { return TimeSinceFlush; }
	TSharedPtr<FInfluxPerformanceTracker> GetPerformanceTracker() const { return PerformanceTracker; }

	FString ServerAddress = TEXT("127.0.0.1");
	int32 ServerPort = 8086;
	FString DatabaseName = TEXT("project_quillark");
	bool bEnabled = false;
	float FlushInterval = 5.0f;
	int32 MaxRequestsInFlight = 4;

protected:
	virtual void Send(const FString& Payload);
	void HandlePostEventCompleted(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bSucceeded);

	std::atomic<int32> RequestsInFlight{0};

private:
	// "<biome>.<room>"; made again only when the world, the biome, the room or the map changes, so
	// that a frame in the same room allocates nothing.
	const FString& GetRoomName();
	EBiome GetBiome() const;
	void UpdateGenericStats(float DeltaSeconds);
	void WriteRoomChange(const FString& RoomName);
	void WritePerSecondStats();
	void AddGenericTags(TMap<FString, FString>& Tags) const;
	void AddLocationTags(TMap<FString, FString>& Tags) const;
	// Starts a line in PendingLines: the separator, the measurement and the tags.
	void BeginLine(const FString& Name, const TMap<FString, FString>& Tags);
	// Ends it with the timestamp and keeps PendingLines within MaxPendingBytes.
	void EndLine();
	void DropOldestLines();

	float TimeSinceFlush = 0.0f;
	FString PendingLines;
	FString WriteUrl;
	float TimeSinceGenericStats = 0.0f;
	TSharedPtr<FInfluxPerformanceTracker> PerformanceTracker;
	FString LastRoomName;
	FString RunId;
	bool bInitialized = false;
	// Lines dropped by the cap since the last batch.
	int32 DroppedLines = 0;
	// The per-second record's maps, kept between seconds so that a second allocates nothing: the
	// fields' keys stay, their values are replaced; the tags are rebuilt at each room change.
	TMap<FString, double> SecondFields;
	TMap<FString, FString> SecondTags;
	// What the cached room name was made from.
	TWeakObjectPtr<UWorld> RoomNameWorld;
	TWeakObjectPtr<const UObject> RoomNameMap;
	int32 RoomNameIndex = INDEX_NONE;
	EBiome RoomNameBiome{};
	bool bRoomNameMade = false;
	FString RoomNameCache;
};
