#include "common/sharedjob.h"

void* cSharedJob::ShareForThread(const std::shared_ptr<cSharedJob>& job) {
  return new std::shared_ptr<cSharedJob>(job);
}

void cSharedJob::DropThreadShare(void* lpShare) { delete static_cast<std::shared_ptr<cSharedJob>*>(lpShare); }

void cSharedJob::RunThreadShare(void* lpShare) {
  // A thread ended by force never lets its share go: the job stays with it.
  std::unique_ptr<std::shared_ptr<cSharedJob>> share(static_cast<std::shared_ptr<cSharedJob>*>(lpShare));
  cSharedJob& job = **share;
  job.m_nResult = job.m_job();
  job.m_bFinished = true;
}
