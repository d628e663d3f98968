/*
 * Lets game instances find each other by exchanging datagrams over the loopback address. The host
 * side queues the queries it receives and answers them from HostAnswers; the search side sends one
 * query to each port in a range and reports the answers that carry its nonce. Both sides run from
 * Tick, so nothing is received, answered or timed out unless it is called regularly. They share
 * the clock, the datagram and send buffers, the per-sender limits and the drop counters.
 */
#include "LAN/LANSession.h"

#include "OnlineSubsystemLog.h"

#include <random>

namespace
{
// Never returns 0, because 0 in SearchNonce stands for no search under way.
uint64 NewNonce()
{
	static std::mt19937_64 Generator{std::random_device{}()};
	uint64 Nonce = 0;
	while (Nonce == 0)
	{
		Nonce = Generator();
	}
	return Nonce;
}
}

FLANSession::FLANSession(uint32 InGameId)
	: GameId(InGameId)
{
}

bool FLANSession::Host(int32 FirstPort, int32 PortCount)
{
	// A beacon that is already open stays on its port, and the range passed in is ignored.
	if (HostBeacon.IsOpen())
	{
		return true;
	}
	if (!HostBeacon.InitHost(FirstPort, PortCount))
	{
		UE_LOG(LogOnline, Warning, TEXT("LAN beacon: no free port in %d..%d"), FirstPort, FirstPort + PortCount - 1);
		return false;
	}
	UE_LOG(LogOnline, Log, TEXT("LAN beacon: hosting on 127.0.0.1:%d"), HostBeacon.GetBoundPort());
	WaitingQueries.Reserve(MaxWaitingQueries);
	return true;
}

void FLANSession::StopHosting()
{
	HostBeacon.Close();
	// The answers go as well, so they must be set again before a later Host has anything to send.
	HostAnswers.Reset();
	WaitingQueries.Reset();
}

bool FLANSession::Search(int32 FirstPort, int32 PortCount, double TimeoutSeconds)
{
	// A new search replaces the current one. Its fresh nonce makes late answers to the old query
	// fail the check in PollSearch.
	StopSearching();
	if (!SearchBeacon.InitSearch())
	{
		return false;
	}
	SearchNonce = NewNonce();
	SearchStartedAt = Clock;
	SearchEndsAt = Clock + TimeoutSeconds;
	LanBeacon::WriteQuery(GameId, SearchNonce, SendScratch);
	// Ports outside 1 to 65535 are skipped: a first port of 65534 with a count of 4 sends to 65534
	// and 65535 only.
	for (int32 Port = FirstPort; Port < FirstPort + PortCount && Port <= 65535; ++Port)
	{
		if (Port >= 1)
		{
			SearchBeacon.SendTo(SendScratch.GetData(), SendScratch.Num(), LanBeacon::LoopbackIp, Port);
		}
	}
	return true;
}

void FLANSession::StopSearching()
{
	SearchBeacon.Close();
	SearchNonce = 0;
}

void FLANSession::Tick(float DeltaTime, TFunctionRef<void(const FFoundSession&)> OnFound, TFunctionRef<void()> OnTimeout)
{
	// A negative delta counts as 0, so the clock never runs backwards.
	Clock += FMath::Max(DeltaTime, 0.f);
	if (HostBeacon.IsOpen())
	{
		PollHost();
		SendWaitingAnswers();
	}
	if (SearchBeacon.IsOpen())
	{
		PollSearch(OnFound);
		// Answers are read before the deadline is checked, so those already waiting are still
		// reported. The beacon is tested again because OnFound may have stopped the search.
		if (SearchBeacon.IsOpen() && Clock >= SearchEndsAt)
		{
			// Stop first, so that OnTimeout may start a new search without having it closed on
			// return.
			StopSearching();
			OnTimeout();
		}
	}
}

// True means that a datagram was read, not that it is good: callers must look at Out.Error. The
// bytes stay in Datagram until the next receive by either beacon.
bool FLANSession::ReceiveOne(FLanBeacon& Beacon, LanBeacon::EPacketKind Expected, FReceived& Out)
{
	if (!Beacon.Receive(Datagram, sizeof(Datagram), Out.Bytes, Out.FromIp, Out.FromPort))
	{
		return false;
	}
	Out.Error = LanBeacon::ReadHeader(Datagram, Out.Bytes, GameId, Out.Header);
	if (Out.Error == LanBeacon::EPacketError::Ok && Out.Header.Kind != Expected)
	{
		Out.Error = LanBeacon::EPacketError::BadKind;
	}
	return true;
}

void FLANSession::PollHost()
{
	FReceived Received;
	// Bad datagrams count towards the limit too, so a flood cannot hold up the tick.
	for (int32 Count = 0; Count < MaxDatagramsPerTick && ReceiveOne(HostBeacon, LanBeacon::EPacketKind::Query, Received); ++Count)
	{
		LanBeacon::EPacketError Error = Received.Error;
		if (Error == LanBeacon::EPacketError::Ok && !AllowFrom(Received.FromIp, Received.FromPort))
		{
			Error = LanBeacon::EPacketError::RateLimited;
		}
		if (Error == LanBeacon::EPacketError::Ok && WaitingQueries.Num() >= MaxWaitingQueries)
		{
			Error = LanBeacon::EPacketError::Busy;
		}
		if (Error != LanBeacon::EPacketError::Ok)
		{
			Drop(Error, Received.FromIp, Received.FromPort);
			continue;
		}
		WaitingQueries.Add(FWaitingQuery{Received.FromIp, Received.FromPort, Received.Header.Nonce, 0});
	}
}

// Spreads the answers over ticks, oldest query first. With a budget of 4 and 3 answers per query,
// the first query gets all 3 and is removed, the second gets 1 and stays with Sent at 1, and the
// next tick resumes there. With no answers set, waiting queries are simply removed.
void FLANSession::SendWaitingAnswers()
{
	int32 Budget = MaxAnswersSentPerTick;
	int32 Done = 0;
	for (; Done < WaitingQueries.Num() && Budget > 0; ++Done)
	{
		FWaitingQuery& Query = WaitingQueries[Done];
		for (; Query.Sent < HostAnswers.Num() && Budget > 0; ++Query.Sent, --Budget)
		{
			// Patch a copy, as the stored answer is reused for other queries with other nonces.
			SendScratch = HostAnswers[Query.Sent];
			LanBeacon::PatchNonce(SendScratch, Query.Nonce);
			HostBeacon.SendTo(SendScratch.GetData(), SendScratch.Num(), Query.Ip, Query.Port);
		}
		if (Query.Sent < HostAnswers.Num())
		{
			break;
		}
	}
	if (Done > 0)
	{
		WaitingQueries.RemoveAt(0, Done, false);
	}
}

void FLANSession::PollSearch(TFunctionRef<void(const FFoundSession&)> OnFound)
{
	FReceived Received;
	for (int32 Count = 0; Count < MaxDatagramsPerTick && SearchBeacon.IsOpen() && ReceiveOne(SearchBeacon, LanBeacon::EPacketKind::Answer, Received); ++Count)
	{
		LanBeacon::EPacketError Error = Received.Error;
		if (Error == LanBeacon::EPacketError::Ok && Received.Header.Nonce != SearchNonce)
		{
			Error = LanBeacon::EPacketError::UnknownNonce;
		}
		FFoundSession Found;
		if (Error == LanBeacon::EPacketError::Ok)
		{
			Error = LanBeacon::ReadAnswer(Datagram, Received.Bytes, Found.Answer);
		}
		// Checked last, so malformed or outdated answers do not use up the sender's allowance.
		if (Error == LanBeacon::EPacketError::Ok && !AllowFrom(Received.FromIp, Received.FromPort))
		{
			Error = LanBeacon::EPacketError::RateLimited;
		}
		if (Error != LanBeacon::EPacketError::Ok)
		{
			Drop(Error, Received.FromIp, Received.FromPort);
			continue;
		}
		Found.FromIp = Received.FromIp;
		Found.SecondsSinceQuery = Clock - SearchStartedAt;
		OnFound(Found);
	}
}

bool FLANSession::AllowFrom(uint32 Ip, int32 Port)
{
	// The address sits above the 16 port bits: 0x01020304 with port 0x1E61 gives 0x010203041E61.
	// Two ports on one address are thus separate senders.
	const uint64 Sender = (static_cast<uint64>(Ip) << 16) | static_cast<uint16>(Port);
	FSenderWindow* Slot = nullptr;
	for (FSenderWindow& Window : Senders)
	{
		if (Window.WindowStart >= 0.0 && Window.Sender == Sender)
		{
			// The sender's own window wins over a free one found earlier, so its count is not
			// split between two.
			Slot = &Window;
			break;
		}
		// An empty window or one whose second is over may be taken.
		if (!Slot && (Window.WindowStart < 0.0 || Clock - Window.WindowStart >= 1.0))
		{
			Slot = &Window;
		}
	}
	if (!Slot)
	{
		// Every window belongs to a sender of this second: more senders than that are refused.
		return false;
	}
	if (Slot->Sender != Sender || Slot->WindowStart < 0.0 || Clock - Slot->WindowStart >= 1.0)
	{
		Slot->Sender = Sender;
		Slot->WindowStart = Clock;
		Slot->Count = 0;
	}
	// Refused datagrams are counted as well; the count starts again once the window is a second
	// old.
	return ++Slot->Count <= MaxAnswersPerSecondPerSender;
}

void FLANSession::Drop(LanBeacon::EPacketError Error, uint32 FromIp, int32 FromPort)
{
	// Every drop is counted, even when the rate limit keeps its log line back.
	++DropCounts[static_cast<int32>(Error)];
	UE_LOG_RATE_LIMITED(DropLog, Clock, LogOnline, TEXT("LAN beacon: dropped a datagram from %s:%d: %s"), *LanBeacon::IpToString(FromIp), FromPort,
		LexToString(Error));
}

int32 FLANSession::GetTotalDrops() const
{
	int32 Total = 0;
	for (int32 Count : DropCounts)
	{
		Total += Count;
	}
	return Total;
}
