/*
 * Converts a ghost track to bytes and back. Encode writes the body field by field and ReadBody
 * takes the fields in exactly that order, so a change to one side needs the same change in the
 * other. FramedFile supplies the frame around the body and the file access. The readers throw
 * std::runtime_error on contents that make no sense.
 */
#include "app/GhostFile.h"

#include <cmath>

#include "app/BinaryFields.h"

namespace crash {
namespace {

// The length is given explicitly: 7 letters and 2 control bytes, without the literal's closing
// zero.
constexpr std::string_view kMagic{"CLGHOST\x1A\x0A", 9};
constexpr std::size_t kPoseBytes = 7 * 4;

void WritePose(Writer& w, const GhostPose& p) {
  for (const float f : {p.Position.x, p.Position.y, p.Position.z, p.Rotation.x, p.Rotation.y, p.Rotation.z, p.Rotation.w})
    w.Float(f);
}

// Refuses NaN and infinity. A NaN clock would also slip past the order check in ReadSamples,
// because every comparison with it is false.
float FiniteFloat(Reader& r) {
  const float f = r.Float();
  if (!std::isfinite(f)) throw std::runtime_error("a pose that is not a number");
  return f;
}

GhostPose ReadPose(Reader& r) {
  GhostPose p;
  // Braces evaluate their values from left to right, so x, y and z are read in file order;
  // function arguments would not promise that.
  p.Position = {FiniteFloat(r), FiniteFloat(r), FiniteFloat(r)};
  p.Rotation.x = FiniteFloat(r);
  p.Rotation.y = FiniteFloat(r);
  p.Rotation.z = FiniteFloat(r);
  p.Rotation.w = FiniteFloat(r);
  return p;
}

// Stores a part's pose only where it differs from the sample before. Each sample must hold as many
// parts as the track lists, since both are indexed together unchecked.
void WriteSamples(Writer& w, const GhostTrack& track) {
  w.Unsigned(track.Samples.size());
  const GhostSample* before = nullptr;
  for (const GhostSample& s : track.Samples) {
    w.Float(s.Clock);
    WritePose(w, s.Vehicle);
    std::vector<bool> changed(track.Parts.size());
    // With no sample before, every part counts as changed, which gives the reader a full pose to
    // start from.
    for (std::size_t i = 0; i < changed.size(); ++i) changed[i] = !before || !(s.Parts[i] == before->Parts[i]);
    for (std::size_t i = 0; i < changed.size(); i += 8) {
      std::uint8_t bits = 0;
      // The lowest bit comes first: with 10 parts there are 2 bytes, and part 9 is bit 1 of the
      // second.
      for (std::size_t b = 0; b < 8 && i + b < changed.size(); ++b) bits |= changed[i + b] ? 1 << b : 0;
      w.Byte(bits);
    }
    for (std::size_t i = 0; i < changed.size(); ++i)
      if (changed[i]) WritePose(w, s.Parts[i]);
    before = &s;
  }
}

void ReadSamples(Reader& r, GhostTrack& track) {
  const std::size_t parts = track.Parts.size();
  // The fewest bytes a sample can take, with no part changed: for 10 parts 4 + 28 + 2 = 34.
  const std::size_t count = r.Count(4 + kPoseBytes + (parts + 7) / 8);
  track.Samples.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    GhostSample s;
    s.Clock = FiniteFloat(r);
    // Equal clocks pass; only a step back is refused.
    if (!track.Samples.empty() && s.Clock < track.Samples.back().Clock) throw std::runtime_error("samples out of order");
    s.Vehicle = ReadPose(r);
    std::vector<std::uint8_t> bits((parts + 7) / 8);
    for (std::uint8_t& b : bits) b = r.Byte();
    s.Parts.resize(parts);
    for (std::size_t i = 0; i < parts; ++i) {
      const bool changed = bits[i / 8] & (1 << (i % 8));
      if (!changed && track.Samples.empty()) throw std::runtime_error("the first sample leaves a part out");
      // An unchanged part copies the pose already rebuilt for the previous sample, so samples can
      // only be decoded from the first onwards.
      s.Parts[i] = changed ? ReadPose(r) : track.Samples.back().Parts[i];
    }
    track.Samples.push_back(std::move(s));
  }
}

GhostTrack ReadBody(Reader& r) {
  GhostTrack track;
  track.Level = r.SmallInt();
  track.Vehicle = r.Text();
  track.Parts.resize(r.Count(1));
  for (std::string& part : track.Parts) part = r.Text();
  track.CheckPoints.resize(r.Count(4));
  for (float& clock : track.CheckPoints) clock = FiniteFloat(r);
  ReadSamples(r, track);
  if (!r.AtEnd()) throw std::runtime_error("bytes after the last sample");
  return track;
}

}  // namespace

std::string GhostFile::Encode(const GhostTrack& track) {
  Writer w;
  w.Signed(track.Level);
  w.Text(track.Vehicle);
  w.Unsigned(track.Parts.size());
  for (const std::string& part : track.Parts) w.Text(part);
  w.Unsigned(track.CheckPoints.size());
  for (const float clock : track.CheckPoints) w.Float(clock);
  WriteSamples(w, track);
  return Wrap(w.Bytes());
}

std::string GhostFile::Wrap(std::string_view body) { return FramedFile::Wrap(kMagic, kVersion, body); }

GhostFileResult GhostFile::Decode(std::string_view bytes, const std::string& name) {
  auto [contents, error] = FramedFile::Decode<GhostTrack>(bytes, kMagic, kVersion, name, "ghost", ReadBody);
  return {std::move(contents), std::move(error)};
}

GhostFileResult GhostFile::Load(const std::string& path) {
  auto [contents, error] = FramedFile::Load<GhostTrack>(path, kMagic, kVersion, "ghost", ReadBody);
  return {std::move(contents), std::move(error)};
}

bool GhostFile::Save(const std::string& path, const GhostTrack& track, std::string& error) {
  return FramedFile::Write(path, Encode(track), error);
}

}  // namespace crash
